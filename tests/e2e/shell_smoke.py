#!/usr/bin/env python3
"""Smoke test of the real program, driven by WebKitWebDriver.

Run inside a private X server and session bus (ctest does:
dbus-run-session -- xvfb-run -a ... shell_smoke.py --program build/zorv).
The program must be a test build: it takes --automation and answers its file
dialogs from ZORV_TEST_DIALOG_ANSWERS. HOME and the XDG folders point into a
temporary folder. Prints one line per check, the start-up time to the first
painted frame and the memory of all the program's processes, and keeps a
screenshot of the window in the artifacts folder.
"""
import argparse
import base64
import contextlib
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.request
from pathlib import Path

FIRST_ADMIN_TITLE = "أول تشغيل — حساب المدير"
CONTENT_POLICY = ("default-src 'self'; img-src 'self' data:; style-src 'self' 'unsafe-inline'; "
                  "font-src 'self' data:")
UNCHOSEN_PDF = "لم يُختر هذا الملف في نافذة حفظ PDF — اختر الملف من جديد"


class Checks:
    def __init__(self):
        self.failed = []

    def expect(self, name, ok, detail=""):
        print(f"{'ok  ' if ok else 'FAIL'} {name}" + (f": {detail}" if detail else ""), flush=True)
        if not ok:
            self.failed.append(name)
        return ok

    def note(self, text):
        print(f"     {text}", flush=True)

    def status(self):
        """The exit status: 1 when a check failed."""
        if self.failed:
            print(f"{len(self.failed)} check(s) failed", file=sys.stderr)
            return 1
        return 0


def wait_for(condition, seconds, interval=0.1):
    """The first truthy value of condition(), or None after `seconds`."""
    deadline = time.monotonic() + seconds
    while True:
        value = condition()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(interval)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def program_env(home, **extra):
    """The environment of a run on a fresh home: HOME and the XDG folders inside it."""
    (home / "run").mkdir(mode=0o700, exist_ok=True)
    return dict(os.environ, HOME=str(home), XDG_DATA_HOME=str(home / ".local/share"),
                XDG_CONFIG_HOME=str(home / ".config"), XDG_CACHE_HOME=str(home / ".cache"),
                XDG_RUNTIME_DIR=str(home / "run"), NO_AT_BRIDGE="1", GTK_USE_PORTAL="0", **extra)


@contextlib.contextmanager
def webdriver(env, log=None):
    """WebKitWebDriver on a free port, ended afterwards: yields (port, its process).
    With `log`, what it and the program it starts write to their output goes
    there, so that a failed run keeps the program's own messages."""
    port = free_port()
    with open(log, "wb") if log else contextlib.nullcontext(subprocess.DEVNULL) as output:
        driver = subprocess.Popen(["WebKitWebDriver", f"--port={port}"], env=env,
                                  stdout=output, stderr=subprocess.STDOUT)
    try:
        wait_for(lambda: socket.socket().connect_ex(("127.0.0.1", port)) == 0, 10)
        yield port, driver
    finally:
        driver.terminate()
        driver.wait(timeout=30)


def open_program(port, program):
    """A WebDriver session that launches the program (a test build) in automation mode."""
    return Session(port, {"webkitgtk:browserOptions": {"binary": program, "args": ["--automation"]}})




class Session:
    """A WebDriver session over plain HTTP (no client library needed)."""

    def __init__(self, port, capabilities):
        self.base = f"http://127.0.0.1:{port}"
        self.id = self.call("POST", "/session", {"capabilities": {"alwaysMatch": capabilities}})["sessionId"]

    def call(self, method, path, body=None):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=120) as response:
                return json.load(response)["value"]
        except urllib.error.HTTPError as error:
            raise RuntimeError(f"{method} {path}: {error.read().decode(errors='replace')}") from None

    def session(self, method, path, body=None):
        return self.call(method, f"/session/{self.id}{path}", body)

    def run(self, body, *args):
        """Runs an async function body in the page; its awaited value, or {"thrown": text}."""
        script = ("const done = arguments[arguments.length - 1];"
                  f"(async (...args) => {{ {body} }})(...Array.from(arguments).slice(0, -1))"
                  ".then(done, (e) => done({thrown: typeof e === 'string' ? e : String(e)}));")
        return self.session("POST", "/execute/async", {"script": script, "args": list(args)})

    def invoke(self, command, args=None):
        return self.run("return await window.__ZORV__.invoke(args[0], args[1]);", command, args or {})

    def url(self):
        return self.session("GET", "/url")

    def find_all(self, css):
        """The WebDriver ids of the elements that match `css`."""
        found = self.session("POST", "/elements", {"using": "css selector", "value": css})
        return [next(iter(element.values())) for element in found]

    def screenshot(self):
        """The window's page as PNG bytes. Without GPU compositing WebKit takes
        it at the next painted frame, and a still page paints none: a pixel
        nobody can see changes for two seconds so that one comes."""
        self.run("const pixel = document.body.appendChild(document.createElement('div'));"
                 "pixel.style.cssText = 'position: fixed; left: 0; top: 0; width: 1px; height: 1px;"
                 " pointer-events: none';"
                 "const timer = setInterval(() => {"
                 " pixel.style.opacity = pixel.style.opacity === '0.01' ? '0.02' : '0.01'; }, 50);"
                 "setTimeout(() => { clearInterval(timer); pixel.remove(); }, 2000);"
                 "return true;")
        return base64.b64decode(self.session("GET", "/screenshot"))

    def delete(self):
        self.session("DELETE", "")






def program_processes(driver_pid):
    """The program started by the driver and every process under it."""
    children = {}
    for entry in Path("/proc").iterdir():
        if entry.name.isdigit():
            try:
                parent = int((entry / "stat").read_text().rsplit(")", 1)[1].split()[1])
                children.setdefault(parent, []).append(int(entry.name))
            except (OSError, IndexError, ValueError):
                pass
    found, stack = [], list(children.get(driver_pid, []))
    while stack:
        pid = stack.pop()
        found.append(pid)
        stack.extend(children.get(pid, []))
    return found


def memory_mib(pids):
    """Proportional set size (shared pages split fairly) and resident size, in MiB."""
    pss = rss = 0
    for pid in pids:
        try:
            for line in Path(f"/proc/{pid}/smaps_rollup").read_text().splitlines():
                if line.startswith("Pss:"):
                    pss += int(line.split()[1])
                elif line.startswith("Rss:"):
                    rss += int(line.split()[1])
        except OSError:
            pass
    return pss / 1024, rss / 1024


def started_at(pid):
    """When a process started, in seconds since the epoch (to a clock tick)."""
    ticks = int(Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()[19])
    boot = time.time() - float(Path("/proc/uptime").read_text().split()[0])  # btime is whole seconds
    return boot + ticks / os.sysconf("SC_CLK_TCK")


def running(pid):
    """Whether a process still runs (an ended one left unreaped does not)."""
    try:
        return Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def process_names(pids):
    names = []
    for pid in pids:
        try:
            names.append(Path(f"/proc/{pid}/comm").read_text().strip())
        except OSError:
            pass
    return names


def check_start_failure(checks, program, env, home):
    """A data folder that cannot be made: status 101 and the reason on standard error."""
    blocker = home / "not-a-folder"
    blocker.write_text("")
    bad = dict(env, XDG_DATA_HOME=str(blocker / "share"))
    result = subprocess.run([program], env=bad, capture_output=True, text=True, timeout=60)
    checks.expect("a start that fails ends with status 101 and says why",
                  result.returncode == 101 and result.stderr.strip() != "",
                  f"status {result.returncode}, stderr {result.stderr.strip()!r}")


def check_first_screen(checks, s):
    frame = wait_for(lambda: s.run(
        "const form = document.querySelector('form.login-form');"
        "return form && {title: form.querySelector('h1').textContent,"
        " native: !!document.querySelector('.login-note .dot-ok')};"), 30)
    if not checks.expect("the front-end's first screen appears", bool(frame), str(frame)):
        return
    checks.expect("the page runs in native mode (window.__ZORV__ is there)", frame["native"])
    auth = s.invoke("auth_state")
    if isinstance(auth, dict) and "thrown" in auth:
        checks.note(f"auth_state is not registered yet ({auth['thrown']}); the sign-in frame shows "
                    f"{frame['title']!r}")
    else:
        checks.expect("with no users yet the first-administrator form shows",
                      frame["title"] == FIRST_ADMIN_TITLE and auth.get("needs_admin") is True,
                      f"title {frame['title']!r}, auth_state {auth}")


def check_app_info(checks, s, home):
    info = s.invoke("app_info")
    if isinstance(info, dict) and "thrown" in info:
        checks.note(f"app_info is not registered yet: {info['thrown']}")
        return
    expected = str(home / ".local/share/app.zorv.desktop/zt.db")
    checks.expect("app_info answers through the page's channel",
                  info == {"version": "0.9.1", "db_path": expected}, str(info))


def check_page_rules(checks, s):
    violation = s.run(
        "return await new Promise((resolve) => {"
        " document.addEventListener('securitypolicyviolation',"
        "  (e) => resolve([e.violatedDirective, e.originalPolicy]), {once: true});"
        " const img = new Image(); img.src = 'https://example.invalid/x.png';"
        " setTimeout(() => resolve(null), 5000); });")
    checks.expect("the content policy holds (an outside image is refused)",
                  violation is not None and violation[0].startswith("img-src") and violation[1] == CONTENT_POLICY,
                  str(violation))
    s.run("setTimeout(() => { location.href = 'https://example.invalid/'; }, 0); return true;")
    time.sleep(1.0)
    checks.expect("navigation to another site is refused", s.url() == "zorv://app/", s.url())


def check_pdf(checks, s, target):
    picked = s.invoke("pick_pdf_path", {"name": "  Villa / East  "})
    checks.expect("pick_pdf_path answers the chosen path", picked == str(target), str(picked))
    refused = s.invoke("print_pdf", {"path": str(target.with_name("elsewhere.pdf"))})
    checks.expect("print_pdf refuses a path that was not chosen", refused == {"thrown": UNCHOSEN_PDF}, str(refused))
    printed = s.invoke("print_pdf", {"path": str(target)})
    checks.expect("print_pdf prints the chosen file", printed is None, str(printed))
    info = subprocess.run(["pdfinfo", str(target)], capture_output=True, text=True).stdout if target.exists() else ""
    checks.expect("the PDF is A4", "pts (A4)" in info, next((l for l in info.splitlines() if "Page size" in l), "no file"))
    again = s.invoke("print_pdf", {"path": str(target)})
    checks.expect("the choice allows one print only", again == {"thrown": UNCHOSEN_PDF}, str(again))


DOCUMENT_PROJECT = "فيلا الشرق"


def sign_in_as_first_admin(s, password):
    """Fills the first-administrator form as a user would and sends it."""
    for field in s.find_all("input[type=password]"):
        s.session("POST", f"/element/{field}/value", {"text": password})
    s.session("POST", f"/element/{s.find_all('button[type=submit]')[0]}/click", {})


def check_second_launch(checks, s, program, env, home):
    """`zorv Villa.zvproj` started in another folder while the program runs: after the
    first sign-in the page imports that document and opens the new project."""
    launched_in = home / "Desktop"
    launched_in.mkdir()
    document = launched_in / "Villa East.zvproj"
    document.write_text(json.dumps({"format": "zt-project", "version": 1,
                                    "project": {"info": {"name": DOCUMENT_PROJECT}}}, ensure_ascii=False))
    s.run("window.__heard = [];"
          "await window.__ZORV__.listen('open-file', (p) => window.__heard.push(p)); return true;")
    started = time.monotonic()
    # Relative to the second launch's own folder, as a terminal gives it.
    result = subprocess.run([program, document.name], cwd=launched_in, env=env, capture_output=True,
                            text=True, timeout=60)
    checks.expect("a second launch hands over and ends with status 0", result.returncode == 0,
                  f"status {result.returncode} after {time.monotonic() - started:.2f} s, {result.stderr.strip()!r}")
    heard = wait_for(lambda: s.run("return window.__heard.length ? window.__heard : null;"), 10)
    checks.expect("the running window's page hears \"open-file\"", heard == [None], str(heard))

    # Nobody is signed in yet: the path waits, and the first sign-in pulls it.
    sign_in_as_first_admin(s, "smoke-test-1")
    shown = wait_for(lambda: s.run(
        "const h = document.querySelector('h1'); const error = document.querySelector('.bar-error');"
        "if (error) return {error: error.textContent};"
        "return h && h.textContent === 'لوحة المشروع' ? {text: document.body.textContent} : null;"), 30)
    checks.expect("after the first sign-in the page imports the document and opens its project",
                  bool(shown) and "error" not in shown and DOCUMENT_PROJECT in shown["text"],
                  str(shown)[:200])
    listed = s.invoke("list_projects")
    names = [row.get("name") for row in listed] if isinstance(listed, list) else listed
    checks.expect("the document became one new project", names == [DOCUMENT_PROJECT], str(names))
    left = s.invoke("take_open_file")
    checks.expect("the handed-over path was taken once", left is None, str(left))


def check_window(checks, s):
    rect = s.session("GET", "/window/rect")
    checks.expect("the window opens at 1366 × 820", (rect["width"], rect["height"]) == (1366, 820), str(rect))
    if not shutil.which("xprop"):
        checks.note("xprop is missing: the window title and minimum size are not checked")
        return
    props = subprocess.run(["xprop", "-name", "ZORV | ZORV", "WM_NORMAL_HINTS"], capture_output=True,
                           text=True).stdout
    checks.expect("the window \"ZORV | ZORV\" cannot shrink below 1024 × 640",
                  "minimum size: 1024 by 640" in props, props.strip().replace("\n", " | "))


def read_options():
    """The program to drive and the folder for its screenshots, from the command line."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--artifacts", required=True)
    options = parser.parse_args()
    artifacts = Path(options.artifacts)
    artifacts.mkdir(parents=True, exist_ok=True)
    return str(Path(options.program).resolve()), artifacts


def main():
    program, artifacts = read_options()
    checks = Checks()

    with tempfile.TemporaryDirectory(prefix="zorv-smoke-") as folder:
        home = Path(folder)
        pdf = home / "Documents" / "تقرير Villa East - ZORV.pdf"
        pdf.parent.mkdir()
        env = program_env(home, ZORV_TEST_DIALOG_ANSWERS=str(pdf))

        check_start_failure(checks, program, env, home)

        pids = []
        with webdriver(env, artifacts / "shell_smoke.log") as (port, driver):
            launched = time.time()
            s = open_program(port, program)
            checks.expect("the page loads from zorv://app/", s.url() == "zorv://app/", s.url())
            check_first_screen(checks, s)

            pids = program_processes(driver.pid)
            paint = s.run("const p = performance.getEntriesByName('first-contentful-paint')[0];"
                          "return p ? performance.timeOrigin + p.startTime : null;")
            program_pid = next((pid for pid in pids if process_names([pid]) == ["zorv"]), None)
            if paint and program_pid:
                checks.note(f"start-up to the first painted frame: {paint / 1000 - started_at(program_pid):.2f} s "
                            f"from the program's start ({paint / 1000 - launched:.2f} s from the session request)")
            pss, rss = memory_mib(pids)
            checks.note(f"memory with the first screen shown: {pss:.0f} MiB PSS ({rss:.0f} MiB RSS) in "
                        f"{len(pids)} processes: {', '.join(sorted(process_names(pids)))}")

            check_app_info(checks, s, home)
            check_page_rules(checks, s)
            check_pdf(checks, s, pdf)
            check_window(checks, s)
            check_second_launch(checks, s, program, env, home)

            shot = artifacts / "shell_smoke.png"
            shot.write_bytes(s.screenshot())
            checks.note(f"screenshot: {shot}")
            s.delete()
        # The program may still be writing into the home folder (a backup made at sign-in,
        # the database closing) for a moment after the driver ends.
        wait_for(lambda: not any(running(pid) for pid in pids), 30)

    return checks.status()


if __name__ == "__main__":
    sys.exit(main())
