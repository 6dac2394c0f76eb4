#!/usr/bin/env python3
"""Figures of the real window (WebKitGTK), driven by WebKitWebDriver against
the real program. Printed, never judged.

- The page's route to the core: performance.now() around
  window.__ZORV__.invoke('calculate', …) on the 5,500-row synthetic project
  and on a 30-row one, the page's JSON.parse of the reply included, beside
  calc_bench's in-process round trip on the same sizes in the same run: the
  first call after the project's load, which names the loaded project
  (kept by the program, as the page's own load asks), and calls each after a
  one-row edit, which carry the edit (and, at 5,500 rows, the core's own work
  for such a call from the forms it keeps).
- The 5,500-row project open: 50 keys in a settings field and in a
  project-data field, each timed from its keydown to the end of the next
  painted frame; on its columns sheet, the 200 ms recalculation timer firing
  → the new results painted, split into serialising, channel and core,
  parsing and drawing.
- A 1,000-row footings sheet: opening it → rows painted, a keystroke in a
  number cell → next painted frame, adding, duplicating and deleting a row →
  painted.

Run inside a private X server and session bus (make bench does):
dbus-run-session -- xvfb-run -a bench/window_bench.py --build build
The program must be a test build (it takes --automation).
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

BENCH = Path(__file__).resolve().parent
sys.path.insert(0, str(BENCH.parent / "tests" / "e2e"))
from route_bench import ADMIN, Ipc  # noqa: E402
from shell_smoke import open_program, program_env, wait_for, webdriver  # noqa: E402

KEYS = 50
RUNS = 5
SYNTHETIC = "Synthetic 5500"
SMALL = "Synthetic 30"
FOOTINGS = "Footings 1000"
BIG_ROWS, SMALL_ROWS, FOOTING_ROWS = 5500, 30, 1000

WATCH_KEYS = (
    "window.__key_frames = [];"
    "document.addEventListener('keydown', (e) => { const start = e.timeStamp;"
    " requestAnimationFrame(() => setTimeout(() => window.__key_frames.push(performance.now() - start), 0)); },"
    " true); return true;"
)

# The marks the chromium benchmark's bridge leaves (zorv:{cmd}:send,
# :serialised, :answered, :received, :parsed), left here around the program's
# own bridge: its JSON.stringify of the call; its fetch of the call address
# (:posted when fetch returns, having taken the call's text); and its
# JSON.parse of the reply's text that comes back by script (:answered and
# :received when that parse begins).
CHANNEL_MARKS = """
if (window.__channel_marks) return true;
window.__channel_marks = true;
const mark = (cmd, step) => performance.mark(`zorv:${cmd}:${step}`);
const { stringify, parse } = JSON;
let sending = null;
const posted = []; // the benchmark's calls are answered in the order they were posted
JSON.stringify = function (value, ...rest) {
  const call = value !== null && typeof value === 'object' && typeof value.cmd === 'string' &&
    ('args' in value || 'edits' in value);
  if (!call) return stringify.call(this, value, ...rest);
  sending = value.cmd;
  mark(value.cmd, 'send');
  const text = stringify.call(this, value, ...rest);
  mark(value.cmd, 'serialised');
  return text;
};
const post = window.fetch;
window.fetch = function (...args) {
  const cmd = sending;
  const reply = post.apply(this, args);
  mark(cmd, 'posted');
  posted.push(cmd);
  return reply;
};
JSON.parse = function (text, ...rest) {
  // A reply, or the edits that make it of the one before.
  const reply = typeof text === 'string' && posted.length > 0 &&
    (text.startsWith('{"ok":') || text.startsWith('{"err":') || text.startsWith('['));
  const cmd = reply ? posted.shift() : undefined;
  if (cmd === undefined) return parse.call(this, text, ...rest);
  mark(cmd, 'answered');
  mark(cmd, 'received');
  const value = parse.call(this, text, ...rest);
  mark(cmd, 'parsed');
  return value;
};
return true;
"""

# The route: a first call on the project as loaded, then `warm`
# calls untimed, as a user's first few changes after opening a project, then
# `runs` samples of `batch` calls in turn (the page's clock counts whole
# milliseconds), each the mean per call, with its parts from the marks. Before
# each of these calls one column row changes, as a keystroke in the columns
# sheet changes it, so the call carries that edit and not the whole project.
ROUTE = """
const [id, runs, batch, warm] = args;
let start = performance.now();
let project = await window.__ZORV__.invoke('load_project', {id}, {keep_reply: true});  // as the page loads it
const load = performance.now() - start;
const field = Object.keys(project.columns[0]).find((key) => typeof project.columns[0][key] === 'number');
let edits = 0;
const edited = () => {
  const i = (++edits * 37) % project.columns.length;
  const row = project.columns[i];
  project = {...project, columns: project.columns.with(i, {...row, [field]: (row[field] ?? 0) + 0.001})};
  return project;
};
start = performance.now();
await window.__ZORV__.invoke('calculate', {project});
const first = performance.now() - start;
for (let k = 0; k < warm; k++) await window.__ZORV__.invoke('calculate', {project: edited()});
const part = (from, to) => {
  const [a, b] = [from, to].map((step) => performance.getEntriesByName(`zorv:calculate:${step}`));
  return a.reduce((sum, mark, k) => sum + b[k].startTime - mark.startTime, 0) / a.length;
};
const samples = [];
for (let i = 0; i < runs; i++) {
  performance.clearMarks();
  let total = 0;
  for (let k = 0; k < batch; k++) {
    const args = {project: edited()};
    start = performance.now();
    await window.__ZORV__.invoke('calculate', args);
    total += performance.now() - start;
  }
  samples.push({total: total / batch, load, first, serialise: part('send', 'serialised'),
                post: part('serialised', 'posted'), channel_and_core: part('posted', 'answered'),
                parse: part('received', 'parsed')});
}
return samples;
"""


def footing(i):
    mesh = lambda dia, spacing: {"dia": dia, "spacing": spacing}  # noqa: E731
    return {"src": "", "mark": f"F{i + 1}", "kind": "قاعدة منفصلة", "count": 1 + i % 4,
            "length": 1.5 + (i % 10) / 10, "width": 1.2 + (i % 7) / 10, "depth": 0.5 + (i % 3) / 10,
            "bot_l": mesh(16, 150), "bot_b": mesh(16, 150), "top_l": mesh(12, 200), "top_b": mesh(12, 200)}


def synthetic(build, rows):
    return subprocess.run([str(build / "bench" / "synthetic_project_json"), str(rows)], check=True,
                          capture_output=True).stdout


def seed(build, env):
    """The administrator and the measured projects, through the core's own calls; their ids by name."""
    ipc = Ipc(str(build / "zorv-ipc"), env)
    try:
        ipc.call("create_admin", ADMIN)
        ids = {}
        for name, rows in ((SYNTHETIC, BIG_ROWS), (SMALL, SMALL_ROWS)):
            project = json.loads(synthetic(build, rows))
            project["info"]["name"] = name
            ids[name] = ipc.call("new_project", {"name": name})
            ipc.call("save_project", {"id": ids[name], "project": project})
        ids[FOOTINGS] = ipc.call("new_project", {"name": FOOTINGS})
        project = ipc.call("load_project", {"id": ids[FOOTINGS]})
        project["footings"] = [footing(i) for i in range(FOOTING_ROWS)]
        ipc.call("save_project", {"id": ids[FOOTINGS], "project": project})
        return ids
    finally:
        ipc.close()


def in_process(build):
    """calc_bench's round trip at both sizes, and the core's own work in the
    window after a one-row edit of the large project ("kept"): medians of RUNS
    repetitions, in ms."""
    out = subprocess.run([str(build / "bench" / "calc_bench"),
                          f"--benchmark_filter=calculate_scale/({SMALL_ROWS}|{BIG_ROWS})/|kept_calculate_round_trip/1/",
                          f"--benchmark_repetitions={RUNS}", "--benchmark_report_aggregates_only=true",
                          "--benchmark_format=json"], check=True, capture_output=True, text=True).stdout
    medians = {}
    for entry in json.loads(out)["benchmarks"]:
        if entry.get("aggregate_name") == "median":
            name, size = entry["run_name"].split("/")[:2]
            medians["kept" if name.startswith("kept") else int(size)] = entry["real_time"]
    return medians


def click_text(s, selector, text):
    found = s.run("const b = [...document.querySelectorAll(args[0])].find((e) => e.textContent.trim() === args[1]"
                  " || e.querySelector('.nav-label')?.textContent.trim() === args[1]);"
                  "if (b) b.click(); return !!b;", selector, text)
    if not found:
        raise RuntimeError(f"nothing to press: {selector} {text!r}")


def heading_is(s, text):
    return lambda: s.run("return document.querySelector('h1')?.textContent === args[0];", text)


def open_project(s, name):
    click_text(s, "aside.sidebar button", "الرئيسية")
    wait_for(lambda: s.run("return [...document.querySelectorAll('.project-list tbody tr')]"
                           ".some((r) => r.textContent.includes(args[0]));", name), 60)
    s.run("[...document.querySelectorAll('.project-list tbody tr')].find((r) => r.textContent.includes(args[0]))"
          ".querySelector('button').click(); return true;", name)
    # What an earlier measurement typed into the open project is dropped, not saved.
    discard = wait_for(lambda: s.run("if (document.querySelector('h1')?.textContent === 'لوحة المشروع') return 'opened';"
                                     "return [...document.querySelectorAll('.dialog-buttons button')]"
                                     " .some((b) => b.textContent.trim() === 'تجاهل التغييرات') && 'asked';"), 30)
    if discard == "asked":
        click_text(s, ".dialog-buttons button", "تجاهل التغييرات")
    if not wait_for(heading_is(s, "لوحة المشروع"), 120, 0.2):
        raise RuntimeError(f"the project {name!r} did not open")


def show_screen(s, label):
    """A screen of the structure's step, through the navigation; marks its button data-bench=label."""
    s.run("const step = [...document.querySelectorAll('nav.nav-tree button.nav-step')]"
          " .find((b) => b.textContent.includes('حصر الهيكل الإنشائي'));"
          "if (step.getAttribute('aria-expanded') !== 'true') step.click(); return true;")
    wait_for(lambda: s.run("const leaf = [...document.querySelectorAll('nav.nav-tree button.nav-leaf')]"
                           " .find((b) => b.textContent.trim().startsWith(args[0]));"
                           "if (leaf) { leaf.setAttribute('data-bench', args[0]); leaf.click(); } return !!leaf;",
                           label), 10)
    if not wait_for(heading_is(s, label), 60, 0.1):
        raise RuntimeError(f"the screen {label!r} did not show")


def element(s, css):
    return next(iter(s.session("POST", "/element", {"using": "css selector", "value": css}).values()))


def type_keys(s, css, keys, gap=0.04):
    """Sends the keys one by one to the element, its caret at the end; the key → next frame times."""
    element_id = element(s, css)
    s.session("POST", f"/element/{element_id}/click", {})
    s.run("window.__key_frames = []; return true;")
    s.session("POST", f"/element/{element_id}/value", {"text": "\ue010"})  # End, its frame not counted
    wait_for(lambda: s.run("return window.__key_frames.length > 0;"), 10, 0.05)
    s.run("window.__key_frames = []; return true;")
    for i in range(KEYS):
        s.session("POST", f"/element/{element_id}/value", {"text": keys[i % len(keys)]})
        time.sleep(gap)
    time.sleep(0.5)
    return s.run("return window.__key_frames;")


def click_to_paint(s, target, selector, present=True):
    return s.run("return await window.__paint_timing.click_to_paint(...args);", target, selector, present)


def percentile(values, q):
    values = sorted(values)
    return values[min(len(values) - 1, max(0, -(-len(values) * q // 100) - 1))]


def report(name, values):
    print(f"{name:<62} n={len(values):>3}  median {percentile(values, 50):.1f} ms  p95 {percentile(values, 95):.1f} ms"
          f"  max {max(values):.1f} ms", flush=True)


def parts_line(runs, names):
    return ", ".join(f"{label} {statistics.median(r[key] for r in runs):.1f} ms" for key, label in names)


def measure_route(s, build, ids):
    """The page's calculate call beside the in-process round trip, both sizes."""
    routes = {rows: s.run(ROUTE, ids[name], RUNS, batch, 10)
              for name, rows, batch in ((SMALL, SMALL_ROWS, 20), (SYNTHETIC, BIG_ROWS, 10))}
    core = in_process(build)
    kept = f" (the core's own work after an edit, from its kept forms: {core['kept']:.2f} ms)" if "kept" in core else ""
    print(f"window: calculate through window.__ZORV__.invoke, JSON.parse of the reply included, median of {RUNS}"
          " (each the mean of 20 calls at 30 rows, 10 at 5500, after 10 untimed); in-process: calc_bench's round"
          f" trip, same run{kept}", flush=True)
    parts = (("serialise", "stringify"), ("post", "fetch"), ("channel_and_core", "channel and core"),
             ("parse", "JSON.parse"))
    for rows, runs in routes.items():
        total = statistics.median(r["total"] for r in runs)
        print(f"  {rows:>5} rows, after a one-row edit: {total:7.2f} ms  in-process {core[rows]:6.2f} ms"
              f"  × {total / core[rows]:.2f}   [{parts_line(runs, parts)}]", flush=True)
        first = runs[0]["first"]
        print(f"  {rows:>5} rows, the first call after the load:     {first:7.2f} ms  × {first / core[rows]:.2f}"
              f"   (the load_project before it: {runs[0]['load']:.2f} ms)", flush=True)
    return core


def measure_recalculation(s, core_ms):
    """The columns sheet of the open 5,500-row project: timer fired → new results painted."""
    show_screen(s, "الأعمدة")
    cell = 'tr[data-row="3"] td.check-cell'
    if not wait_for(lambda: s.run("return /^[✓⚠ℹ]/.test(document.querySelector(args[0])?.textContent ?? '');",
                                  cell), 120, 0.2):
        raise RuntimeError("the columns sheet shows no results")
    runs = []
    for run in range(RUNS):
        parts = s.run("""
            performance.clearMarks();
            const timing = window.__paint_timing.next_results(document.querySelector('tr[data-row="3"] td.result-cell'));
            const field = document.querySelector('tr[data-row="3"] input[aria-label="العدد"]');
            Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(field, args[0]);
            field.dispatchEvent(new Event('input', {bubbles: true}));
            return await timing;""", str(20 + run))
        if not parts or "thrown" in parts:
            raise RuntimeError(f"the recalculated results were not drawn: {parts}")
        runs.append(parts)
    total = statistics.median(r["total"] for r in runs)
    channel_and_core = statistics.median(r["channel_and_core"] for r in runs)
    each = ", ".join(f"{r['total']:.1f}" for r in runs)
    parts = (("serialise", "serialise"), ("channel_and_core", "channel and core"), ("parse", "parse"), ("draw", "draw"))
    print(f"window: 200 ms timer fired → new results painted, columns sheet, {BIG_ROWS} rows: median {total:.1f} ms"
          f" ({each})", flush=True)
    print(f"  parts (medians): {parts_line(runs, parts)}", flush=True)
    print(f"  of channel and core: core {core_ms:.1f} ms (its work after an edit, in-process), channel "
          f"{channel_and_core - core_ms:.1f} ms", flush=True)


def measure_footings(s):
    """The 1,000-row footings sheet: open, keys, add, duplicate, delete."""
    open_project(s, FOOTINGS)
    show_screen(s, "القواعد")
    show_screen(s, "الحفر والدفان")
    first = 'tr[data-row="0"] td.check-cell'
    opened = []
    for _ in range(RUNS):
        s.run("document.querySelector('button[data-bench=\"الحفر والدفان\"]').click(); return true;")
        wait_for(lambda: s.run("return !document.querySelector(args[0]);", first), 10, 0.05)
        opened.append(click_to_paint(s, 'button[data-bench="القواعد"]', first))
    report(f"window: footings sheet open → rows painted ({FOOTING_ROWS} rows)", opened)
    if not wait_for(lambda: s.run("return /^[✓⚠ℹ]/.test(document.querySelector(args[0])?.textContent ?? '');",
                                  first), 60, 0.2):
        raise RuntimeError("the footings sheet shows no results")
    # A fast typist: 80 ms apart, shorter than the 200 ms calculation delay.
    report("window: footings number cell keystroke → next frame",
           type_keys(s, 'tr[data-row="5"] input[aria-label="الأبعاد الطول L"]', ["1", "\ue003"], 0.08))
    added, duplicated, deleted = [], [], []
    last, extra = f'tr[data-row="{FOOTING_ROWS}"]', f'tr[data-row="{FOOTING_ROWS + 1}"]'
    for _ in range(RUNS):
        added.append(click_to_paint(s, "section.sheet-card > button.add-row", last))
        duplicated.append(click_to_paint(s, f'{last} button[aria-label="تكرار الصف"]', extra))
        deleted.append(click_to_paint(s, f'{extra} button[aria-label="حذف الصف"]', extra, False))
        s.run("document.querySelector(args[0]).click(); return true;", f'{last} button[aria-label="حذف الصف"]')
        wait_for(lambda: s.run("return !document.querySelector(args[0]);", last), 10, 0.05)
    report("window: footings add a row → painted", added)
    report("window: footings duplicate a row → painted", duplicated)
    report("window: footings delete a row → painted", deleted)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    build = Path(parser.parse_args().build).resolve()
    paint_timing = (BENCH / "ui" / "paint_timing.js").read_text()
    print(f"window_bench: load average {' '.join(f'{v:.1f}' for v in os.getloadavg())} on {os.cpu_count()} cores",
          flush=True)
    with tempfile.TemporaryDirectory(prefix="zorv-window-bench-") as folder:
        env = program_env(Path(folder))
        ids = seed(build, env)
        with webdriver(env) as (port, _):
            s = open_program(port, str(build / "zorv"))
            wait_for(lambda: s.run("return !!document.querySelector('form.login-form');"), 30)
            s.invoke("login", {"username": ADMIN["username"], "password": ADMIN["password"]})
            # WebDriver's refresh answers once the new page has loaded, so no
            # script reaches the page being unloaded.
            s.session("POST", "/refresh", {})
            wait_for(lambda: s.run("return document.querySelectorAll('.project-list tbody tr').length > 0;"), 60)
            s.run(CHANNEL_MARKS)
            s.run(paint_timing + "; return true;")
            s.run(WATCH_KEYS)

            core = measure_route(s, build, ids)

            open_project(s, SYNTHETIC)
            wait_for(lambda: s.run("return !!document.querySelector('.kpi-row');"), 120, 0.2)
            click_text(s, "aside.sidebar button", "إعدادات الحصر")
            wait_for(lambda: s.run("return !!document.querySelector('.settings-table');"), 30)
            report(f"window: settings field keystroke → next frame ({BIG_ROWS} rows)",
                   type_keys(s, ".settings-table tbody tr:nth-child(11) input", "1234567890"))
            click_text(s, "aside.sidebar button", "المشروع والقسيمة")
            wait_for(lambda: s.run("return !!document.querySelector('.info-form');"), 30)
            report(f"window: project-data field keystroke → next frame ({BIG_ROWS} rows)",
                   type_keys(s, ".info-form input.field", "abcdefghij"))
            measure_recalculation(s, core.get("kept", core[BIG_ROWS]))

            measure_footings(s)
            s.delete()
    return 0


if __name__ == "__main__":
    sys.exit(main())
