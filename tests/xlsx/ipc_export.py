"""export_excel through zorv-ipc, as scripts and outside checks drive it.

Run by ctest as: ipc_export.py <zorv-ipc>. Each run gets a fresh home folder.
"""
import json
import os
import subprocess
import sys
import tempfile
import unittest
import zipfile

IPC = None
PROJECT = {
    "info": {"name": "فيلا"},
    "misc": [{"desc": "قاعدة", "category": "خرسانة مسلحة أخرى", "floor": "الأرضي",
              "grade": "K300", "count": 1, "length": 2, "width": 1, "height": 0.5,
              "est_ratio": 80, "cement": "عادي"}],
    "pricing": {"unit_prices": [["q:3.14", 40]]},
}
ADMIN = {"username": "admin", "displayName": "مدير", "password": "12345678"}


def call(cmd, args=None):
    return json.dumps({"cmd": cmd, "args": args or {}}, ensure_ascii=False)


class IpcExport(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.TemporaryDirectory()
        self.folder = self.home.name

    def tearDown(self):
        self.home.cleanup()

    def workbooks(self):
        return sorted(name for name in os.listdir(self.folder) if name.endswith(".xlsx"))

    def run_ipc(self, dialogs, calls):
        env = dict(os.environ, HOME=self.folder,
                   XDG_DATA_HOME=os.path.join(self.folder, "data"),
                   XDG_CONFIG_HOME=os.path.join(self.folder, "config"))
        argv = [IPC]
        for answer in dialogs:
            argv += ["--dialog", answer]
        done = subprocess.run(argv, input="\n".join(calls) + "\n", capture_output=True,
                              text=True, env=env, timeout=120, check=True)
        lines = [json.loads(line) for line in done.stdout.splitlines()]
        # The dialogs shown come as events between the answers.
        return [line for line in lines if "event" not in line]

    def test_writes_the_workbook_and_answers_its_path(self):
        target = os.path.join(self.folder, "فيلا - ZORV.xlsx")
        replies = self.run_ipc([target], [call("create_admin", ADMIN),
                                          call("export_excel", {"project": PROJECT})])
        self.assertEqual(replies[1], {"ok": target})
        with zipfile.ZipFile(target) as workbook:
            self.assertIn("xl/worksheets/sheet2.xml", workbook.namelist())
        self.assertEqual(self.workbooks(), ["فيلا - ZORV.xlsx"])

    def test_cancel_answers_null(self):
        replies = self.run_ipc(["cancel"], [call("create_admin", ADMIN),
                                            call("export_excel", {"project": PROJECT})])
        self.assertEqual(replies[1], {"ok": None})
        self.assertEqual(self.workbooks(), [])

    def test_viewer_is_refused_before_any_dialog(self):
        first = os.path.join(self.folder, "first.xlsx")
        replies = self.run_ipc([first], [
            call("create_admin", ADMIN),
            call("add_user", {"username": "v", "displayName": "v", "password": "12345678",
                              "role": "viewer"}),
            call("logout"),
            call("login", {"username": "v", "password": "12345678"}),
            call("export_excel", {"project": PROJECT}),
            call("logout"),
            call("login", {"username": "admin", "password": "12345678"}),
            # The viewer's call left the first dialog answer unused.
            call("export_excel", {"project": PROJECT}),
        ])
        self.assertEqual(replies[4], {"err": "حسابك للاطلاع فقط — اطلب من المدير صلاحية التعديل"})
        self.assertEqual(replies[7], {"ok": first})


if __name__ == "__main__":
    IPC = sys.argv.pop(1)
    unittest.main(verbosity=1)
