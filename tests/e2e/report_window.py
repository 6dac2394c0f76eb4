#!/usr/bin/env python3
"""The PDF report printed by the real program's window, driven by WebKitWebDriver.

Run inside a private X server and session bus, as the shell's smoke test is:
dbus-run-session -- xvfb-run -a ... report_window.py --program build/zorv
    --synthetic build/bench/synthetic_project_json --artifacts build/test-artifacts
A seeded project with a price on every line is exported with the top bar's
"تصدير PDF", then the bench's 5,500-row project. Each PDF is read back with
poppler: A4, the title on page 1, the priced bill at the top of its page, the
footer once at the foot of every page, every other word inside the sheet's
margins, each table piece under its head, every priced quantity printed, and
only embedded IBM Plex faces. Keeps the PDFs and a window screenshot.
"""
import argparse
import html
import json
import re
import subprocess
import sys
import tempfile
import time
import unicodedata
from collections import Counter
from decimal import ROUND_HALF_UP, Decimal
from pathlib import Path

from shell_smoke import Checks, open_program, program_env, wait_for, webdriver

EXAMPLE = Path(__file__).resolve().parents[2] / "tools/devhost/example_project.json"
MM = 72 / 25.4  # PDF points per millimetre
PAGE_W, PAGE_H = 210 * MM, 297 * MM
MARGIN_TOP, MARGIN_SIDE, MARGIN_BOTTOM = 12 * MM, 11 * MM, 16 * MM
SLACK = 1.0  # points: glyph boxes may stand a hair past the text box
TITLE = "تقرير حصر كميات الهيكل الأسود"
BILL = "جدول الكميات للتسعير"
DIRECTION_MARKS = dict.fromkeys(map(ord, "\u200e\u200f\u202a\u202b\u202c\u202d\u202e\u2066\u2067\u2068\u2069"))


def normal(word):
    """Arabic as pdftotext gives it (presentation forms, marks) made comparable."""
    return unicodedata.normalize("NFKC", word).translate(DIRECTION_MARKS).replace(" ", "")


def words_of(text):
    return [normal(w) for w in text.split() if normal(w)]


def page_number_text(value, decimals):
    """format_number of the page: en-US grouping, at most `decimals`, halves away from zero."""
    if value == 0:
        return "0"
    q = Decimal(repr(value)).quantize(Decimal(1).scaleb(-decimals), rounding=ROUND_HALF_UP)
    whole, _, frac = f"{abs(q):f}".partition(".")
    frac = frac.rstrip("0")
    text = f"{int(whole):,}" + (f".{frac}" if frac else "")
    return ("-" if q < 0 else "") + text


class Page:
    def __init__(self, number, words):
        self.number = number
        self.words = words  # (text, x_min, y_min, x_max, y_max), normalised text
        self.lines = {}
        for w in words:
            self.lines.setdefault(round(w[2]), Counter()).update(w[0])

    def phrase_at(self, phrase):
        """The top of the first line holding every letter of an Arabic phrase, or None.

        pdftotext gives Arabic in visual order with ligatures decomposed in
        logical order, so letters are compared as a multiset, line by line."""
        wanted = Counter("".join(words_of(phrase)))
        return next((y for y, letters in sorted(self.lines.items()) if not wanted - letters), None)

    def find(self, word):
        w = normal(word)
        return [x for x in self.words if x[0] in (w, w[::-1])]


def read_pages(pdf):
    out = subprocess.run(["pdftotext", "-bbox", str(pdf), "-"], capture_output=True, text=True, check=True).stdout
    pages = []
    for n, body in enumerate(re.findall(r"<page [^>]*>(.*?)</page>", out, re.S), 1):
        words = []
        for attrs, text in re.findall(r"<word ([^>]*)>(.*?)</word>", body, re.S):
            box = dict(re.findall(r'(\w+)="([^"]*)"', attrs))
            words.append((normal(html.unescape(text)), float(box["xMin"]), float(box["yMin"]),
                          float(box["xMax"]), float(box["yMax"])))
        pages.append(Page(n, words))
    return pages


def check_pdf(checks, pdf, label, priced_lines):
    info = subprocess.run(["pdfinfo", str(pdf)], capture_output=True, text=True).stdout
    checks.expect(f"{label}: the PDF is A4", "pts (A4)" in info,
                  next((l for l in info.splitlines() if "Page size" in l), "no file"))
    pages = read_pages(pdf)
    checks.note(f"{label}: {len(pages)} pages")
    checks.expect(f"{label}: the title is on page 1", bool(pages) and pages[0].phrase_at(TITLE) is not None)

    bill_pages = [p for p in pages if p.phrase_at(BILL) is not None]
    bill_start = pages.index(bill_pages[0]) if bill_pages else len(pages)
    if checks.expect(f"{label}: the priced bill starts a page", len(bill_pages) >= 1):
        page = bill_pages[0]
        bill_top = page.phrase_at(BILL)
        top = min(round(w[2]) for w in page.words)
        checks.expect(f"{label}: \"{BILL}\" stands at the top of page {page.number}", abs(bill_top - top) < 2,
                      f"heading at {bill_top:.1f} pt, first word at {top:.1f} pt")

    footer_bad, margin_bad = [], []
    for page in pages:
        foot = [w for w in page.words if w[2] >= PAGE_H - MARGIN_BOTTOM - SLACK]
        if [w[0] for w in foot].count("TAKEOFF") != 1 or not any(w[0] == "ZORV" for w in foot):
            footer_bad.append(page.number)
        for w in page.words:
            if w in foot:
                continue
            if (w[1] < MARGIN_SIDE - SLACK or w[3] > PAGE_W - MARGIN_SIDE + SLACK or w[2] < MARGIN_TOP - SLACK
                    or w[4] > PAGE_H - MARGIN_BOTTOM + SLACK):
                margin_bad.append((page.number, w))
    checks.expect(f"{label}: the footer once at the foot of every page", not footer_bad, f"pages {footer_bad[:10]}")
    checks.expect(f"{label}: every other word inside the 12/11/16/11 mm margins", not margin_bad, str(margin_bad[:5]))

    # Each piece of a priced table stands under its own head: on every page that
    # prints priced codes, the head's "الوحدة" stands above the first of them.
    codes = {line["code"] for line in priced_lines}
    headless = []
    for page in pages[bill_start:]:
        rows = [w for w in page.words if w[0] in codes]
        if not rows:
            continue
        heads = page.find("الوحدة")
        if not heads or min(h[2] for h in heads) > min(r[2] for r in rows):
            headless.append(page.number)
    checks.expect(f"{label}: a continued table's head is repeated", not headless, f"pages {headless[:10]}")

    expected = Counter(page_number_text(l["qty"], 3 if l["unit"] == "طن" else 2) for l in priced_lines)
    printed = Counter(w[0] for p in pages[bill_start:] for w in p.words)
    missing = {q: n - printed[q] for q, n in expected.items() if printed[q] < n}
    checks.expect(f"{label}: every priced line's quantity is printed ({sum(expected.values())} lines)", not missing,
                  str(dict(list(missing.items())[:8])))

    fonts = subprocess.run(["pdffonts", str(pdf)], capture_output=True, text=True).stdout.splitlines()[2:]
    odd = [f for f in fonts if "IBMPlex" not in f.split()[0] or " yes " not in f]
    # A character that none of the served Plex faces has falls back to a system face:
    # only the core's "≈" (the sand line of the priced bill) is known to.
    fallback_text = fallback_characters(pdf)
    unexpected = set(fallback_text) - FALLBACK_ONLY
    checks.expect(f"{label}: only embedded IBM Plex faces (a fallback only for {''.join(FALLBACK_ONLY)})",
                  fonts and all(" yes " in f for f in fonts) and not unexpected,
                  "; ".join(odd) + (f" for {''.join(sorted(unexpected))!r}" if unexpected else ""))
    if fallback_text:
        checks.note(f"{label}: a fallback face prints {''.join(sorted(set(fallback_text)))!r}, which no served face has")
    return len(pages)


FALLBACK_ONLY = {"≈"}


def fallback_characters(pdf):
    """The characters printed in a face that is not IBM Plex."""
    xml = subprocess.run(["pdftohtml", "-xml", "-i", "-stdout", str(pdf)], capture_output=True, text=True).stdout
    odd_ids = {i for i, family in re.findall(r'<fontspec id="(\d+)"[^>]*family="([^"]*)"', xml) if "IBMPlex" not in family}
    texts = re.findall(r'<text [^>]*font="(\d+)"[^>]*>(.*?)</text>', xml)
    return "".join(html.unescape(re.sub(r"<[^>]+>", "", t)).strip() for i, t in texts if i in odd_ids)


def call(s, command, args=None):
    answer = s.invoke(command, args)
    if isinstance(answer, dict) and "thrown" in answer:
        raise RuntimeError(f"{command}: {answer['thrown']}")
    return answer


def seed(s, name, content):
    """A stored project: the content laid over a new project, a price on every line."""
    project_id = call(s, "new_project", {"name": name})
    project = {**call(s, "load_project", {"id": project_id}), **content}
    project["info"] = {**project["info"], "name": name, "client": "شركة الاختبار", "company": "مكتب الاختبار"}
    lines = [l for sec in call(s, "calculate", {"project": project})["pricing"]["sections"] for l in sec["lines"]]
    project["pricing"] = {"unit_prices": [[l["key"], round(3.5 + i * 1.25, 2)] for i, l in enumerate(lines)]}
    call(s, "save_project", {"id": project_id, "project": project})
    priced = call(s, "calculate", {"project": project})["pricing"]
    return project_id, [l for sec in priced["sections"] if sec["no"] > 0 for l in sec["lines"] if l["qty"] > 0]


# The live recalculation of a large project, edited the way the screens edit
# it: each call travels as the edits to the one before, and the core works
# from the typed forms it kept. Each reply must be the one zorv-ipc gives for
# the same project, whole.
LIVE_EDITS = [
    ("a column's width", "(p) => ({...p, columns: p.columns.with(3, {...p.columns[3], width: 0.55})})",
     lambda p: p["columns"][3].update(width=0.55)),
    ("a beam deleted", "(p) => ({...p, beams: p.beams.toSpliced(2, 1)})", lambda p: p["beams"].pop(2)),
    ("a footing inserted", "(p) => ({...p, footings: [p.footings[1], ...p.footings]})",
     lambda p: p["footings"].insert(0, p["footings"][1])),
    ("a cover", "(p) => ({...p, settings: {...p.settings, cov_c: 55}})",
     lambda p: p["settings"].update(cov_c=55)),
    ("nothing", "(p) => p", lambda p: None),
]

LIVE_RECALCULATION = """
const [id] = args;
const edits = [EDITS];
// As the page loads a project: the program keeps the reply, and the first
// calculation names it instead of carrying it.
let project = await window.__ZORV__.invoke('load_project', {id}, {keep_reply: true});
const opened = JSON.stringify(await window.__ZORV__.invoke('calculate', {project}));
const as_edits = [];
const heard = ({detail}) => as_edits.push(Boolean(detail.base));
window.addEventListener('zorv-reply', heard);
const replies = [];
for (const edit of edits) {
  project = edit(project);
  replies.push(JSON.stringify(await window.__ZORV__.invoke('calculate', {project})));
}
window.removeEventListener('zorv-reply', heard);
return {opened, replies, as_edits};
"""


def check_live_recalculation(checks, s, label, project_id, ipc):
    project = call(s, "load_project", {"id": project_id})
    found = s.run(LIVE_RECALCULATION.replace("EDITS", ", ".join(js for _, js, _ in LIVE_EDITS)), project_id)
    if not checks.expect(f"{label}: the live recalculation runs", isinstance(found, dict), "" if isinstance(found, dict) else str(found)):
        return
    with tempfile.TemporaryDirectory(prefix="zorv-report-ipc-") as home:
        env = program_env(Path(home))

        def whole_reply():
            line = json.dumps({"cmd": "calculate", "args": {"project": project}}, ensure_ascii=False) + "\n"
            return json.loads(subprocess.run([ipc], input=line.encode(), capture_output=True, check=True,
                                             env=env).stdout)["ok"]

        checks.expect(f"{label}: as loaded, the live reply is the whole one", json.loads(found["opened"]) == whole_reply())
        for (what, _, edit), reply in zip(LIVE_EDITS, found["replies"]):
            edit(project)
            checks.expect(f"{label}: after {what}, the live reply is the whole one", json.loads(reply) == whole_reply())
    checks.expect(f"{label}: the live replies came as edits", all(found["as_edits"]), str(found["as_edits"]))


def export_pdf(checks, s, label, target):
    """Opens the project in the page and exports it with the top bar's button; the seconds it took."""
    # WebDriver's refresh answers once the new page has loaded: a script sent
    # right after location.reload() could still reach the page being unloaded.
    s.session("POST", "/refresh", {})
    wait_for(lambda: s.run("return !!document.querySelector('aside.sidebar');"), 30)
    opened = wait_for(lambda: s.run("""
        const row = [...document.querySelectorAll('tr')].find((r) => r.textContent.includes(args[0]));
        const open = row && [...row.querySelectorAll('button')].find((b) => b.textContent === 'فتح');
        if (!open) return false;
        open.click();
        return true;""", label) is True, 30)
    if not opened and not s.run("return [...document.querySelectorAll('button')].some((b) => b.textContent === 'فتح');"):
        checks.note(f"{label}: the project list is not in this build; the report is not printed")
        return None
    opened = opened and wait_for(lambda: s.run("return document.querySelector('h1')?.textContent;") == "لوحة المشروع", 30)
    if not checks.expect(f"{label}: the project opens from the list", opened):
        return None
    # The results screen shows its tiles once the opened content is calculated.
    s.run("""const nav = (name) => [...document.querySelectorAll('aside button')].find((b) => b.textContent.includes(name));
        if (nav('التقارير والتصدير').getAttribute('aria-expanded') === 'false') nav('التقارير والتصدير').click();
        nav('ملخص الحصر').click(); return true;""")
    if not checks.expect(f"{label}: the results are calculated",
                         wait_for(lambda: s.run("return document.querySelectorAll('.kpi').length > 0;"), 120)):
        return None
    started = time.monotonic()
    s.run("document.querySelector('button[title=\"تقرير الحصر وجدول التسعير\"]').click(); return true;")
    bar = wait_for(lambda: s.run("const b = document.querySelector('.export-bar'); return b && b.textContent;"), 150)
    seconds = time.monotonic() - started
    checks.expect(f"{label}: the export bar shows the path", bool(bar) and str(target) in bar, str(bar))
    names = ["pdf-path", "report-fonts", "report-measured", "report-sheets", "print-pdf", "printed"]
    at = dict(zip(names, s.run("return args[0].map((n) => performance.getEntriesByName('zorv:' + n).at(-1)?.startTime"
                               " ?? null);", names)))
    if all(v is not None for v in at.values()):
        span = lambda a, b: f"{at[b] - at[a]:.0f} ms"  # noqa: E731
        checks.note(f"{label}: dialog answer → print_pdf call {span('pdf-path', 'print-pdf')} (fonts "
                    f"{span('pdf-path', 'report-fonts')}, measure and paginate {span('report-fonts', 'report-measured')}, "
                    f"sheets {span('report-measured', 'report-sheets')}, two frames {span('report-sheets', 'print-pdf')}); "
                    f"print_pdf {span('print-pdf', 'printed')}; click → export bar {seconds:.1f} s")
    return seconds


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--synthetic", help="the program that writes the 5,500-row project")
    parser.add_argument("--ipc", help="zorv-ipc, whose whole replies the window's live ones are checked against")
    parser.add_argument("--artifacts", required=True)
    options = parser.parse_args()
    program = str(Path(options.program).resolve())
    artifacts = Path(options.artifacts)
    artifacts.mkdir(parents=True, exist_ok=True)
    checks = Checks()

    with tempfile.TemporaryDirectory(prefix="zorv-report-") as folder:
        home = Path(folder)
        docs = home / "Documents"
        docs.mkdir()
        targets = [docs / "فيلا التقرير - ZORV.pdf", docs / "المشروع الكبير - ZORV.pdf"]
        env = program_env(home, ZORV_TEST_DIALOG_ANSWERS="\n".join(map(str, targets)))
        with webdriver(env, artifacts / "report_window.log") as (port, _):
            s = open_program(port, program)
            wait_for(lambda: s.run("return !!document.querySelector('form');"), 30)
            call(s, "create_admin", {"username": "admin", "displayName": "مدير النظام", "password": "report-test-1"})

            example = json.loads(EXAMPLE.read_text())
            runs = [("فيلا التقرير", example, targets[0])]
            if options.synthetic:
                big = json.loads(subprocess.run([options.synthetic], capture_output=True, check=True).stdout)
                runs.append(("المشروع الكبير", big, targets[1]))
            for name, content, target in runs:
                project_id, priced = seed(s, name, content)
                if content is not example and options.ipc:
                    check_live_recalculation(checks, s, name, project_id, options.ipc)
                if export_pdf(checks, s, name, target) is None:
                    continue
                if checks.expect(f"{name}: the PDF is written", target.exists()):
                    check_pdf(checks, target, name, priced)
                    kept = artifacts / f"report-window-{'small' if target == targets[0] else '5500'}.pdf"
                    kept.write_bytes(target.read_bytes())
                    checks.note(f"kept: {kept}")
                if name == runs[0][0]:
                    (artifacts / "report_window.png").write_bytes(s.screenshot())
            s.delete()

    return checks.status()


if __name__ == "__main__":
    sys.exit(main())
