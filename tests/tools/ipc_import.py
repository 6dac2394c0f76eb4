"""A CAD export brought in through zorv-ipc as the CAD tool hands it over:
zorv-ipc --cad-send DIR as a first launch, the run, applying twice, a viewer.

Run by ctest as: ipc_import.py <zorv-ipc> <export folder>. Each run gets a
fresh home folder.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

IPC = None
EXPORT = None
ADMIN = {"username": "admin", "displayName": "مدير", "password": "12345678"}
VIEWER = {"username": "view", "displayName": "x", "password": "12345678", "role": "viewer"}


def call(cmd, args=None):
    return json.dumps({"cmd": cmd, "args": args or {}}, ensure_ascii=False)


class IpcImport(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.TemporaryDirectory()
        self.folder = self.home.name
        self.cad = os.path.join(self.folder, "ZORV", "CAD")
        shutil.copytree(EXPORT, os.path.join(self.cad, "برج"))

    def tearDown(self):
        self.home.cleanup()

    def run_ipc(self, lines, command_line=()):
        env = dict(os.environ, HOME=self.folder,
                   XDG_DATA_HOME=os.path.join(self.folder, "data"),
                   XDG_CONFIG_HOME=os.path.join(self.folder, "config"))
        done = subprocess.run([IPC, *command_line], input="\n".join(lines) + "\n",
                              capture_output=True, text=True, env=env, timeout=120,
                              check=True, cwd=self.cad)
        answers = [json.loads(line) for line in done.stdout.splitlines()]
        answers = [a for a in answers if "event" not in a]
        self.assertEqual(len(answers), len(lines), done.stdout + done.stderr)
        return answers

    def test_a_handed_over_export_runs_and_applies_once(self):
        answers = self.run_ipc([
            call("create_admin", ADMIN),
            call("take_cad_send"),
            call("take_cad_send"),
        ], command_line=["--cad-send", "برج"])
        export = answers[1]["ok"]
        self.assertEqual(export["folder"], os.path.join(self.cad, "برج"))
        self.assertEqual(export["project"], "برج")
        self.assertEqual(answers[2], {"ok": None})

        inputs = {"quantities": export["quantities"], "tables": export["tables"]}
        answers = self.run_ipc([
            call("login", {"username": "admin", "password": "12345678"}),
            call("new_project", {"name": "برج"}),
            call("load_project", {"id": 1}),
        ])
        project = answers[2]["ok"]
        answers = self.run_ipc([
            call("login", {"username": "admin", "password": "12345678"}),
            call("import_run", {"project": project, "input": inputs}),
            call("import_apply", {"project": project, "input": inputs}),
        ])
        run = answers[1]["ok"]
        self.assertIsNone(run["fatal"])
        self.assertTrue(run["changes"])
        once = answers[2]["ok"]
        self.assertGreater(len(once["columns"]) + len(once["slabs"]), 0)
        answers = self.run_ipc([
            call("login", {"username": "admin", "password": "12345678"}),
            call("import_apply", {"project": once, "input": inputs}),
            call("add_user", VIEWER),
            call("login", {"username": "view", "password": "12345678"}),
            call("import_run", {"project": project, "input": inputs}),
            call("import_apply", {"project": project, "input": inputs}),
        ])
        self.assertEqual(answers[1], {"ok": once})
        self.assertEqual(answers[4], {"ok": run})
        self.assertEqual(answers[5], {"err": "حسابك للاطلاع فقط — اطلب من المدير صلاحية التعديل"})


if __name__ == "__main__":
    IPC, EXPORT = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1])
