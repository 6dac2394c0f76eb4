"""zorv-ipc's lines: every input line but a blank one is answered with one
line, in turn, whatever the line holds and however the lines arrive; a call
of tens of megabytes (whose memory the program gives back before it answers)
leaves the line after it whole.

Run by ctest as: ipc_lines.py <zorv-ipc>. Each run gets a fresh home folder.
"""
import json
import os
import subprocess
import sys
import tempfile
import unittest

IPC = None


def run_ipc(text):
    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"),
                   XDG_CONFIG_HOME=os.path.join(home, "config"))
        done = subprocess.run([IPC], input=text, capture_output=True, env=env, timeout=300, check=True)
    return done.stdout.decode().splitlines()


class IpcLines(unittest.TestCase):
    def test_each_line_is_answered_in_turn(self):
        needs_cmd = {"err": 'a call needs {"cmd": NAME, "args": {...}}'}
        cases = [
            ('{"cmd":"nope"}', {"err": "Command nope not found"}),
            ('{"cmd":1}', needs_cmd),
            ('{"args":{}}', needs_cmd),
            ('[1,2]', needs_cmd),
            ('{"cmd":"calculate","args":{"project":{"info":[}}}',
             {"err": "EOF while parsing an object at line 1 column 49"}),
            ('{"cmd":"calculate","args":{"project":{"info":1}}}',
             {"err": "invalid args `project` for command `calculate`: invalid type: integer `1`, "
                     "expected struct ProjectInfo"}),
            ('{"cmd":"calculate","args":{"project":{}}} x', {"err": "trailing characters at line 1 column 43"}),
            ('{"cmd":"calculate","args":{"project":{}}', {"err": "EOF while parsing an object at line 1 column 40"}),
            ('{"cmd":"nope","args":{"a" 1}}', {"err": "Command nope not found"}),
            ('{"cmd":"app_info","args":{"a" 1}}', {"err": "expected `:` at line 1 column 6"}),
        ]
        # Blank lines are skipped; all the lines go out in one write.
        answers = run_ipc(("\n  \n".join(line for line, _ in cases) + "\n").encode())
        self.assertEqual([json.loads(answer) for answer in answers], [answer for _, answer in cases])

    def test_a_very_long_call_leaves_the_next_line_whole(self):
        row = {"floor": "أرضي", "kind": "خرسانة", "grade": "C30", "count": 2, "length": 1.5,
               "width": 0.25, "height": 3.125, "x": 7}
        rows = [dict(row, count=n % 7) for n in range(140_000)]
        project = json.dumps({"misc": rows}, ensure_ascii=False)
        self.assertGreater(len(project.encode()), 17 << 20)
        long_call = '{"cmd":"calculate","args":{"project":' + project + "}}"
        short_call = '{"cmd":"calculate","args":{"project":{"misc":[' + json.dumps(row) + "]}}}"
        answers = run_ipc((long_call + "\n" + short_call + "\n").encode())
        self.assertEqual(len(answers), 2)
        self.assertEqual(answers, run_ipc((long_call + "\n").encode()) + run_ipc((short_call + "\n").encode()))
        self.assertEqual(len(json.loads(answers[0])["ok"]["misc"]), len(rows))


if __name__ == "__main__":
    IPC = sys.argv.pop(1)
    unittest.main()
