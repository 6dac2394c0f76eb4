#!/usr/bin/env python3
"""Keystroke figures of the project screens in the real window (WebKitGTK),
driven by WebKitWebDriver: the 5,500-row synthetic project open, 50 keys in a
settings field and in a project-data field, each timed from its keydown to the
end of the next painted frame. Printed, never judged.

Run inside a private X server and session bus (make bench does):
dbus-run-session -- xvfb-run -a bench/window_bench.py --build build
The program must be a test build (it takes --automation).
"""
import argparse
import json
import os
import socket
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "e2e"))
from shell_smoke import Session, free_port, wait_for  # noqa: E402

ADMIN = {"username": "admin", "displayName": "مدير النظام", "password": "kuwait-2024"}
KEYS = 50

WATCH_KEYS = (
    "window.__key_frames = [];"
    "document.addEventListener('keydown', (e) => { const start = e.timeStamp;"
    " requestAnimationFrame(() => setTimeout(() => window.__key_frames.push(performance.now() - start), 0)); },"
    " true); return true;"
)


def seed(build, env):
    """The administrator and the synthetic project, through the core's own calls."""
    project = json.loads(subprocess.run([str(build / "bench" / "synthetic_project_json"), "5500"], check=True,
                                        capture_output=True).stdout)
    project["info"]["name"] = "Synthetic 5500"
    calls = [
        {"cmd": "create_admin", "args": ADMIN},
        {"cmd": "new_project", "args": {"name": "Synthetic 5500"}},
        {"cmd": "save_project", "args": {"id": 1, "project": project}},
    ]
    lines = "".join(json.dumps(c, ensure_ascii=False) + "\n" for c in calls)
    out = subprocess.run([str(build / "zorv-ipc")], input=lines, env=env, capture_output=True, text=True,
                         check=True).stdout.splitlines()
    for line in out:
        if "err" in json.loads(line):
            raise RuntimeError(line)


def click_text(s, selector, text):
    found = s.run("const b = [...document.querySelectorAll(args[0])].find((e) => e.textContent.trim() === args[1]"
                  " || e.querySelector('.nav-label')?.textContent.trim() === args[1]);"
                  "if (b) b.click(); return !!b;", selector, text)
    if not found:
        raise RuntimeError(f"nothing to press: {selector} {text!r}")


def type_keys(s, css, text):
    element = s.session("POST", "/element", {"using": "css selector", "value": css})
    element_id = next(iter(element.values()))
    s.run("window.__key_frames = []; return true;")
    for i in range(KEYS):
        s.session("POST", f"/element/{element_id}/value", {"text": text[i % len(text)]})
        time.sleep(0.04)
    time.sleep(0.5)
    return s.run("return window.__key_frames;")


def report(name, values):
    values = sorted(values)
    p = lambda q: values[min(len(values) - 1, max(0, -(-len(values) * q // 100) - 1))]  # noqa: E731
    print(f"{name:<58} n={len(values):>3}  median {p(50):.1f} ms  p95 {p(95):.1f} ms  max {values[-1]:.1f} ms",
          flush=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    build = Path(parser.parse_args().build).resolve()
    with tempfile.TemporaryDirectory(prefix="zorv-window-bench-") as folder:
        home = Path(folder)
        env = dict(os.environ, HOME=str(home), XDG_DATA_HOME=str(home / ".local/share"),
                   XDG_CONFIG_HOME=str(home / ".config"), XDG_CACHE_HOME=str(home / ".cache"),
                   XDG_RUNTIME_DIR=str(home / "run"), NO_AT_BRIDGE="1", GTK_USE_PORTAL="0")
        (home / "run").mkdir(mode=0o700)
        seed(build, env)

        port = free_port()
        driver = subprocess.Popen(["WebKitWebDriver", f"--port={port}"], env=env,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            wait_for(lambda: socket.socket().connect_ex(("127.0.0.1", port)) == 0, 10)
            s = Session(port, {"webkitgtk:browserOptions": {"binary": str(build / "zorv"),
                                                             "args": ["--automation"]}})
            wait_for(lambda: s.run("return !!document.querySelector('form.login-form');"), 30)
            s.invoke("login", {"username": ADMIN["username"], "password": ADMIN["password"]})
            s.run("location.reload(); return true;")
            time.sleep(1)
            wait_for(lambda: s.run("return document.querySelectorAll('.project-list tbody tr').length > 0;"), 60)
            click_text(s, ".project-list button", "فتح")
            wait_for(lambda: s.run("return !!document.querySelector('.kpi-row');"), 120, 0.2)
            s.run(WATCH_KEYS)
            click_text(s, "aside.sidebar button", "إعدادات الحصر")
            wait_for(lambda: s.run("return !!document.querySelector('.settings-table');"), 30)
            report("window: settings field keystroke → next frame (5,500 rows)",
                   type_keys(s, ".settings-table tbody tr:nth-child(11) input", "1234567890"))
            click_text(s, "aside.sidebar button", "المشروع والقسيمة")
            wait_for(lambda: s.run("return !!document.querySelector('.info-form');"), 30)
            report("window: project-data field keystroke → next frame (5,500 rows)",
                   type_keys(s, ".info-form input.field", "abcdefghij"))
            s.delete()
        finally:
            driver.terminate()
            driver.wait(timeout=30)
    return 0


if __name__ == "__main__":
    sys.exit(main())
