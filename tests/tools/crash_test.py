#!/usr/bin/env python3
"""Kills zorv-ipc with SIGKILL at seeded random moments while it saves
projects, makes backups (by hand and automatic) and restores them, and checks
after every kill and at the end that nothing answered was lost:

- the database passes PRAGMA integrity_check;
- each project holds its last answered save (or the one that was in flight
  when the process died) and keeps the saves before it as versions;
- every backup the program lists verifies, and a restore brings back exactly
  the backup's projects, or nothing when it was cut short;
- the next auto_backup makes a good file.

Usage: crash_test.py --ipc build/zorv-ipc [--kills N] [--seed S] [--plant-loss]
KILLS and SEED in the environment override the defaults. --plant-loss removes
an answered save behind the program's back before the last check, which must
then fail: the run succeeds only when the loss is caught.
"""

import argparse
import json
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

VERSIONS_KEPT = 20
ADMIN = {"username": "admin", "displayName": "مدير", "password": "12345678"}


class CheckFailed(Exception):
    pass


class Ipc:
    """One zorv-ipc process; answers are collected by a reader thread."""

    def __init__(self, program, env):
        self.proc = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, env=env)
        self.answers = []
        self.cond = threading.Condition()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for line in self.proc.stdout:
            message = json.loads(line)
            if "event" in message:
                continue
            with self.cond:
                self.answers.append(message)
                self.cond.notify_all()

    def send(self, cmd, args):
        line = json.dumps({"cmd": cmd, "args": args}, ensure_ascii=False) + "\n"
        self.proc.stdin.write(line.encode())
        self.proc.stdin.flush()

    def wait_answers(self, count, timeout=30.0):
        with self.cond:
            if not self.cond.wait_for(lambda: len(self.answers) >= count, timeout):
                raise CheckFailed(f"no answer within {timeout} s")

    def call(self, cmd, args=None):
        start = len(self.answers)
        self.send(cmd, args or {})
        self.wait_answers(start + 1)
        answer = self.answers[start]
        if "err" in answer:
            raise CheckFailed(f"{cmd} failed: {answer['err']}")
        return answer["ok"]

    def kill(self):
        self.proc.send_signal(signal.SIGKILL)
        self.proc.wait()
        self.reader.join()
        with self.cond:
            return list(self.answers)

    def close(self):
        self.proc.stdin.close()
        self.proc.wait(timeout=30)
        self.reader.join()


def project_text(template, name, ballast=""):
    project = json.loads(template)
    project["info"]["name"] = name
    project["info"]["client"] = ballast
    return json.dumps(project, ensure_ascii=False)


def read_history(db_path, as_it_stands=False):
    """{id: [names of the kept versions oldest first ..., current name]}

    A backup is read as it stands; the live database as the program's next
    start reads it, with its write-ahead log."""
    query = "mode=ro&immutable=1" if as_it_stands else "mode=rw"
    db = sqlite3.connect(f"file:{db_path}?{query}", uri=True)
    try:
        history = {}
        for pid, data in db.execute("SELECT id, data FROM projects ORDER BY id"):
            versions = [json.loads(d)["info"]["name"] for (d,) in db.execute(
                "SELECT data FROM project_versions WHERE project_id = ? ORDER BY version_id",
                (pid,))]
            history[pid] = versions + [json.loads(data)["info"]["name"]]
    finally:
        db.close()
    return history


def check_integrity(db_path):
    # A normal connection, as the program's next start would open it: it
    # replays the write-ahead log.
    db = sqlite3.connect(db_path)
    try:
        verdict = db.execute("PRAGMA integrity_check").fetchone()[0]
    finally:
        db.close()
    if verdict != "ok":
        raise CheckFailed(f"integrity_check: {verdict}")


def verify_backup(path):
    """What the program's own verify_backup checks, read as the file stands."""
    if os.path.exists(path + "-wal") and os.path.getsize(path + "-wal") > 0:
        raise CheckFailed(f"{path}: a write-ahead log lies beside it")
    db = sqlite3.connect(f"file:{path}?mode=ro&immutable=1", uri=True)
    try:
        verdict = db.execute("PRAGMA integrity_check").fetchone()[0]
        version = db.execute("PRAGMA user_version").fetchone()[0]
        db.execute("SELECT count(*) FROM projects").fetchone()
    except sqlite3.DatabaseError as error:
        raise CheckFailed(f"{path} is no backup: {error}")
    finally:
        db.close()
    if verdict != "ok" or not 1 <= version <= 4:
        raise CheckFailed(f"{path}: {verdict}, version {version}")


class Run:
    def __init__(self, program, seed, home):
        self.program = program
        self.rng = random.Random(seed)
        self.env = dict(os.environ)
        self.env.update({
            "HOME": home,
            "XDG_DATA_HOME": os.path.join(home, ".local/share"),
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "XDG_RUNTIME_DIR": os.path.join(home, "run"),
        })
        os.makedirs(self.env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
        self.db_path = os.path.join(home, ".local/share/app.zorv.desktop/zt.db")
        self.backup_dir = os.path.join(home, "Documents/ZORV/Backups")
        # What the database must hold: each project's names, oldest first,
        # as answered; None until the first check reads them.
        self.history = None
        self.counter = 0
        self.day = 0
        self.figures = {"kills": 0, "answered_saves": 0, "answered_backups": 0,
                        "answered_restores": 0, "kills_by_command": {}}

    def start(self):
        ipc = Ipc(self.program, self.env)
        ipc.call("login", {"username": ADMIN["username"], "password": ADMIN["password"]})
        return ipc

    def setup(self):
        ipc = Ipc(self.program, self.env)
        ipc.call("create_admin", ADMIN)
        self.ids = [ipc.call("new_project", {"name": f"p{i}"}) for i in range(3)]
        self.template = json.dumps(ipc.call("load_project", {"id": self.ids[0]}))
        # A large project makes every backup and restore take long enough
        # for the kills to land inside them.
        ballast = ipc.call("new_project", {"name": "ballast"})
        ipc.call("save_project", {"id": ballast, "project": json.loads(
            project_text(self.template, "ballast", "x" * 3_000_000))})
        ipc.call("save_backup_settings", {"auto": True, "keep": 3})
        ipc.close()
        self.history = read_history(self.db_path)

    def next_name(self, pid):
        self.counter += 1
        return f"p{pid}-{self.counter}"

    def round(self):
        """One process: some commands, then SIGKILL at a random moment."""
        ipc = self.start()
        command = self.rng.choice(["save_project", "create_backup", "auto_backup",
                                   "restore_backup"])
        sent = []  # (command, details) in order
        first_answer = len(ipc.answers)
        if command == "save_project":
            for _ in range(self.rng.randint(1, 8)):
                pid = self.rng.choice(self.ids)
                name = self.next_name(pid)
                ipc.send("save_project", {"id": pid,
                                          "project": json.loads(project_text(self.template, name))})
                sent.append(("save_project", (pid, name)))
        elif command == "create_backup":
            ipc.send("create_backup", {"stamp": f"2024-05-01_{self.counter:04d}"})
            self.counter += 1
            sent.append((command, None))
        elif command == "auto_backup":
            self.day += 1
            ipc.send("auto_backup", {"day": f"2024-{1 + self.day // 28:02d}-{1 + self.day % 28:02d}"})
            sent.append((command, None))
        else:
            listed = ipc.call("list_backups")
            first_answer = len(ipc.answers)
            if not listed:
                ipc.close()
                return
            source = self.rng.choice(listed)["file"]
            ipc.send("restore_backup", {"file": source, "stamp": f"2024-05-02_{self.counter:04d}"})
            self.counter += 1
            sent.append((command, os.path.join(self.backup_dir, source)))
            try:
                restored_history = read_history(sent[-1][1], as_it_stands=True)
            except sqlite3.DatabaseError as error:
                raise CheckFailed(f"listed backup {source} is no backup: {error}")
        # Most kills land within the command, some after it: a save takes a
        # few milliseconds here, a backup or a restore of this database about
        # a tenth of a second.
        window = 0.006 * len(sent) if command == "save_project" else 0.2
        time.sleep(self.rng.uniform(0, window))
        answers = ipc.kill()[first_answer:]
        self.figures["kills"] += 1
        counts = self.figures["kills_by_command"]
        counts[command] = counts.get(command, 0) + 1

        # What the database may hold now: everything answered, and perhaps
        # the first command that was not.
        before = {pid: list(names) for pid, names in self.history.items()}
        for (cmd, details), answer in zip(sent, answers):
            if "err" in answer:
                raise CheckFailed(f"{cmd} failed: {answer['err']}")
            if cmd == "save_project":
                pid, name = details
                before[pid].append(name)
                self.figures["answered_saves"] += 1
            elif cmd == "restore_backup":
                before = restored_history
                self.figures["answered_restores"] += 1
            else:
                self.figures["answered_backups"] += 1
        candidates = [before]
        if len(answers) < len(sent):
            cmd, details = sent[len(answers)]
            if cmd == "save_project":
                pid, name = details
                after = {p: list(n) for p, n in before.items()}
                after[pid].append(name)
                candidates.append(after)
            elif cmd == "restore_backup":
                candidates.append(restored_history)
        check_integrity(self.db_path)
        self.history = self.check_history(candidates)

    def check_history(self, candidates):
        found = read_history(self.db_path)
        for expected in candidates:
            if all(self.holds(found.get(pid, []), names) for pid, names in expected.items()) \
                    and found.keys() == expected.keys():
                return expected
        raise CheckFailed(f"the database lost answered saves: holds {found}, "
                          f"expected one of {candidates}")

    @staticmethod
    def holds(found, names):
        # The current text and the newest VERSIONS_KEPT before it.
        return found[-1:] == names[-1:] and found[:-1][-VERSIONS_KEPT:] == names[:-1][-VERSIONS_KEPT:]

    def final_check(self, plant_loss):
        if plant_loss:
            self.plant_loss()
        check_integrity(self.db_path)
        self.history = self.check_history([self.history])
        ipc = self.start()
        listed = ipc.call("list_backups")
        for entry in listed:
            verify_backup(os.path.join(self.backup_dir, entry["file"]))
        made = ipc.call("auto_backup", {"day": "2099-12-31"})
        if made is None:
            raise CheckFailed("the next auto_backup made nothing")
        verify_backup(made)
        ipc.close()
        self.figures["listed_backups_verified"] = len(listed)

    def plant_loss(self):
        """Removes the newest version of the project saved most often."""
        pid = max(self.history, key=lambda p: len(self.history[p]))
        db = sqlite3.connect(self.db_path)
        with db:
            db.execute("DELETE FROM project_versions WHERE version_id = (SELECT max(version_id) "
                       "FROM project_versions WHERE project_id = ?)", (pid,))
        db.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--ipc", required=True)
    parser.add_argument("--kills", type=int, default=int(os.environ.get("KILLS", "30")))
    parser.add_argument("--seed", type=int, default=int(os.environ.get("SEED", "24")))
    parser.add_argument("--plant-loss", action="store_true")
    options = parser.parse_args()

    started = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="zorv-crash-") as home:
        run = Run(os.path.abspath(options.ipc), options.seed, home)
        try:
            run.setup()
            while run.figures["kills"] < options.kills:
                run.round()
            run.final_check(options.plant_loss)
        except CheckFailed as failure:
            if options.plant_loss:
                print(f"planted loss caught: {failure}"[:300])
                return 0
            print(f"FAILED (seed {options.seed}, after {run.figures['kills']} kills): {failure}")
            return 1
    if options.plant_loss:
        print("the planted loss went unnoticed")
        return 1
    run.figures["seconds"] = round(time.monotonic() - started, 1)
    run.figures["seed"] = options.seed
    print(json.dumps(run.figures))
    return 0


if __name__ == "__main__":
    sys.exit(main())
