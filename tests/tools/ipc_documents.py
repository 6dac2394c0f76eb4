"""Project documents through zorv-ipc: save, open, the hand-over of a
document named on a command line, and the dialogs the commands show.

Run by ctest as: ipc_documents.py <zorv-ipc>. Each run gets a fresh home folder.
"""
import json
import os
import subprocess
import sys
import tempfile
import unittest

IPC = None
ADMIN = {"username": "admin", "displayName": "مدير", "password": "12345678"}
DOCUMENT_FILTER = {"name": "مشروع ZORV (*.zvproj)", "extensions": ["zvproj"]}


def call(cmd, args=None):
    return json.dumps({"cmd": cmd, "args": args or {}}, ensure_ascii=False)


def second_launch(args, folder):
    return json.dumps({"second_launch": {"args": args, "folder": folder}}, ensure_ascii=False)


class IpcDocuments(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.TemporaryDirectory()
        self.folder = self.home.name

    def tearDown(self):
        self.home.cleanup()

    def run_ipc(self, lines, dialogs=(), command_line=None, cwd=None):
        """Answers and events, each in the order written."""
        env = dict(os.environ, HOME=self.folder,
                   XDG_DATA_HOME=os.path.join(self.folder, "data"),
                   XDG_CONFIG_HOME=os.path.join(self.folder, "config"))
        argv = [IPC]
        for answer in dialogs:
            argv += ["--dialog", answer]
        if command_line is not None:
            argv += ["--"] + command_line
        done = subprocess.run(argv, input="\n".join(lines) + "\n", capture_output=True,
                              text=True, env=env, timeout=120, check=True, cwd=cwd)
        out = [json.loads(line) for line in done.stdout.splitlines()]
        answers = [line for line in out if "event" not in line]
        events = [line for line in out if "event" in line]
        self.assertEqual(len(answers), len(lines), done.stdout)
        return answers, events

    def test_a_saved_document_opens_as_an_equal_new_project(self):
        target = os.path.join(self.folder, "فيلا الروضة.zvproj")
        project = {"info": {"name": "فيلا: الروضة", "client": "عميل"},
                   "columns": [{"mark": "C1", "count": 8, "width": 0.3}]}
        answers, events = self.run_ipc([
            call("create_admin", ADMIN),
            call("new_project", {"name": "فيلا"}),
            call("save_project", {"id": 1, "project": project}),
            call("save_project_file", {"id": 1, "name": "فيلا: الروضة"}),
            call("open_project_file", {"path": None}),
            call("load_project", {"id": 1}),
            call("load_project", {"id": 2}),
            call("list_projects"),
        ], dialogs=[target, target])
        self.assertEqual(answers[3], {"ok": target})
        self.assertEqual(answers[4], {"ok": 2})
        self.assertEqual(answers[5], answers[6])
        self.assertEqual([p["name"] for p in answers[7]["ok"]].count("فيلا: الروضة"), 2)
        self.assertEqual([e["payload"] for e in events], [
            {"kind": "save", "title": "حفظ المشروع كملف", "filter": DOCUMENT_FILTER,
             "suggested_name": "فيلا الروضة.zvproj"},
            {"kind": "open", "title": "فتح ملف مشروع", "filter": DOCUMENT_FILTER,
             "suggested_name": ""},
        ])
        with open(target, "rb") as document:
            text = document.read()
        self.assertTrue(text.startswith(b'{\n  "format": "zt-project",\n  "version": 1,\n'))
        self.assertTrue(text.endswith(b"\n  }\n}"))
        self.assertEqual(sorted(os.listdir(self.folder)), ["data", "فيلا الروضة.zvproj"])

    def test_a_second_launch_hands_over_its_relative_path_once(self):
        launched_in = os.path.join(self.folder, "Documents")
        os.mkdir(launched_in)
        with open(os.path.join(launched_in, "Villa.zvproj"), "w") as document:
            document.write("{}")
        answers, events = self.run_ipc([
            second_launch(["zorv", "Villa.zvproj"], launched_in),
            second_launch(["zorv", "Missing.zvproj"], launched_in),
            call("take_open_file"),  # before any login: stays pending
            call("create_admin", ADMIN),
            call("take_open_file"),
            call("take_open_file"),
        ], cwd=self.folder)
        self.assertEqual(events, [{"event": "open-file", "payload": None}])
        self.assertEqual(answers[0], {"ok": None})
        self.assertEqual(answers[2], {"ok": None})
        self.assertEqual(answers[4], {"ok": os.path.join(launched_in, "Villa.zvproj")})
        self.assertEqual(answers[5], {"ok": None})

    def test_the_start_up_document_is_handed_over_with_an_absolute_path(self):
        with open(os.path.join(self.folder, "start.zvproj"), "w") as document:
            document.write("{}")
        answers, _ = self.run_ipc([call("create_admin", ADMIN), call("take_open_file")],
                                  command_line=["start.zvproj"], cwd=self.folder)
        self.assertEqual(answers[1], {"ok": os.path.join(self.folder, "start.zvproj")})

    def test_a_malformed_second_launch_is_refused(self):
        answers, events = self.run_ipc([json.dumps({"second_launch": {"args": "zorv"}})])
        self.assertIn("err", answers[0])
        self.assertEqual(events, [])

    def test_suggested_names_in_the_save_dialog(self):
        cases = [
            ("  أ:ب؟*  ", "أب؟.zvproj"),
            ("???", "مشروع.zvproj"),
            ("", "مشروع.zvproj"),
            ("   ", "مشروع.zvproj"),
            ("a |", "a .zvproj"),
            ("a\u0000b\tc", "abc.zvproj"),
            ("برج / الشرق", "برج  الشرق.zvproj"),
        ]
        lines = [call("create_admin", ADMIN), call("new_project", {"name": "p"})]
        lines += [call("save_project_file", {"id": 1, "name": name}) for name, _ in cases]
        answers, events = self.run_ipc(lines, dialogs=["cancel"] * len(cases))
        self.assertEqual(answers[2:], [{"ok": None}] * len(cases))
        self.assertEqual([e["payload"]["suggested_name"] for e in events],
                         [suggested for _, suggested in cases])


if __name__ == "__main__":
    IPC = sys.argv.pop(1)
    unittest.main(verbosity=1)
