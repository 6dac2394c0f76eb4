#!/usr/bin/env python3
"""Start-up time and memory of the real program (run by `make bench`; not a test).

Launches the program (a test build: it takes --automation) RUNS times, each
under its own `dbus-run-session -- xvfb-run -a` on a fresh home, driven by
WebKitWebDriver, and reports min / median / max of:
  process start -> web process start -> window mapped -> page load start
  -> first painted frame -> first form usable (after the front-end's splash),
and the summed proportional memory (PSS) of the program, its web process and
its network process at the first screen and after a session of a few screens,
with the split by process.

  bench/startup.py --program build/zorv [--runs 5]
"""
import argparse
import json
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "e2e"))
from shell_smoke import (memory_mib, open_program, process_names, program_env, program_processes,  # noqa: E402
                         started_at, wait_for, webdriver)

FORM = "form.login-form"
# Memory is read this long after the screen shows, once the page has settled.
SETTLE_S = 2.0
STAGES = ("web process start", "window mapped", "page load start", "first painted frame", "first form usable")


def window_mapped_at(title, seconds):
    """When the window became viewable (polled every 10 ms), as epoch seconds."""
    def viewable():
        out = subprocess.run(["xwininfo", "-name", title], capture_output=True, text=True).stdout
        return time.time() if "IsViewable" in out else None
    return wait_for(viewable, seconds, interval=0.01)


def private_mib(pid):
    """Pages only this process maps (USS): unlike PSS, not lowered when other
    programs on the machine happen to map the same libraries."""
    total = 0
    try:
        for line in Path(f"/proc/{pid}/smaps_rollup").read_text().splitlines():
            if line.startswith(("Private_Clean:", "Private_Dirty:")):
                total += int(line.split()[1])
    except OSError:
        pass
    return total / 1024


def memory_by_name(pids):
    """{process name: [PSS, USS]} in MiB."""
    split = {}
    for pid in pids:
        name = (process_names([pid]) or ["?"])[0]
        pss, uss = split.setdefault(name, [0, 0])
        split[name] = [pss + memory_mib([pid])[0], uss + private_mib(pid)]
    return split


def visit_screens(s):
    """Signs in a first administrator and opens each screen the sidebar offers."""
    s.invoke("create_admin", {"username": "admin", "displayName": "مدير", "password": "bench-pass-1"})
    s.session("POST", "/url", {"url": "zorv://app/"})
    wait_for(lambda: s.run("return !!document.querySelector('aside.sidebar');"), 30)
    wait_for(lambda: s.run("return !document.querySelector('.splash');"), 30)
    buttons = "[...document.querySelectorAll('aside nav button:not([disabled])')]"
    labels = s.run(f"return {buttons}.map(b => b.textContent);")
    for label in (labels or [])[:8]:
        s.run(f"const b = {buttons}.find(b => b.textContent === args[0]);"
              "b && b.click(); await new Promise(r => setTimeout(r, 300)); return true;", label)
    time.sleep(SETTLE_S)
    return len(labels or [])


def one_run(program):
    """One launch inside this process's own X server and bus."""
    with tempfile.TemporaryDirectory(prefix="zorv-bench-", ignore_cleanup_errors=True) as folder:
        with webdriver(program_env(Path(folder))) as (port, driver):
            s = open_program(port, program)
            mapped = window_mapped_at("ZORV | ZORV", 30)
            form = wait_for(lambda: s.run(f"return document.querySelector('{FORM}') ? "
                                          "performance.timeOrigin + performance.now() : null;"), 30, interval=0.02)
            page = s.run("const p = performance.getEntriesByName('first-contentful-paint')[0];"
                         "return {origin: performance.timeOrigin, paint: p ? performance.timeOrigin + p.startTime : null};")
            pids = program_processes(driver.pid)
            # Process names are cut to 15 characters ("WebKitWebProces").
            by_name = dict(zip(process_names(pids), pids))
            start = started_at(by_name["zorv"])
            web_pid = next((pid for name, pid in by_name.items() if name.startswith("WebKitWebProc")), None)
            web = started_at(web_pid) if web_pid else None
            time.sleep(SETTLE_S)
            first_memory = memory_by_name(pids)
            screens = visit_screens(s)
            later_memory = memory_by_name(program_processes(driver.pid))
            s.delete()
    times = {
        "web process start": web - start if web else None,
        "window mapped": mapped - start if mapped else None,
        "page load start": page["origin"] / 1000 - start,
        "first painted frame": page["paint"] / 1000 - start if page["paint"] else None,
        "first form usable": form / 1000 - start if form else None,
    }
    return times, first_memory, later_memory, screens


def summary(values):
    values = [v for v in values if v is not None]
    if not values:
        return "n/a"
    return f"{min(values):7.3f} {statistics.median(values):7.3f} {max(values):7.3f}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", default="build/zorv")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--inner", action="store_true", help=argparse.SUPPRESS)
    options = parser.parse_args()
    program = str(Path(options.program).resolve())

    if options.inner:  # one run, inside its own X server and bus: print it as JSON
        print(json.dumps(one_run(program)))
        return 0
    if not all(shutil.which(tool) for tool in ("WebKitWebDriver", "xvfb-run", "dbus-run-session", "xwininfo")):
        print("startup: WebKitWebDriver, xvfb-run, dbus-run-session and xwininfo are needed", file=sys.stderr)
        return 1

    runs = []
    for _ in range(options.runs):
        result = subprocess.run(["dbus-run-session", "--", "xvfb-run", "-a", "-s", "-screen 0 1600x1000x24",
                                 sys.executable, __file__, "--program", program, "--inner"],
                                capture_output=True, text=True, timeout=300)
        lines = [line for line in result.stdout.splitlines() if line.startswith("[")]
        if result.returncode != 0 or not lines:
            print(result.stderr[-2000:], file=sys.stderr)
            return 1
        runs.append(json.loads(lines[-1]))

    print(f"startup of {program}, {len(runs)} runs; seconds from the process start: min median max")
    for stage in STAGES:
        print(f"  {stage:<22}{summary([r[0][stage] for r in runs])}")
    for label, index in (("at the first screen", 1), (f"after {runs[0][3]} screens", 2)):
        print(f"memory {label}, MiB: PSS and USS (private), min median max")
        for kind, at in (("PSS", 0), ("USS", 1)):
            totals = [sum(v[at] for v in r[index].values()) for r in runs]
            print(f"  {'all, ' + kind:<22}{min(totals):7.0f} {statistics.median(totals):7.0f} {max(totals):7.0f}")
        for name in sorted({name for r in runs for name in r[index]}):
            pss = statistics.median([r[index].get(name, [0, 0])[0] for r in runs])
            uss = statistics.median([r[index].get(name, [0, 0])[1] for r in runs])
            print(f"  {name:<22}{pss:7.0f} {uss:7.0f}  (median PSS, USS)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
