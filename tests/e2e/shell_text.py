#!/usr/bin/env python3
"""How the real window draws Arabic, driven by WebKitWebDriver.

Run like the smoke test, inside a private X server and session bus:
dbus-run-session -- xvfb-run -a ... shell_text.py --program build/zorv
--artifacts DIR. Checks that words with vowel marks are drawn in the page's
own face (IBM Plex Sans Arabic) with the marks above their letters and the
words on the line, that a printed page uses no other face, and keeps
screenshots of the sign-in form and the frame in the light and dark themes.
"""
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from png_ink import ink_rows, read_png  # noqa: E402
from shell_smoke import Checks, open_program, program_env, read_options, wait_for, webdriver  # noqa: E402

# Words of the program's own texts with tanween and shadda, each beside the
# same word without its mark.
MARKED = [("مشروعاً", "مشروعا"), ("مستخدماً", "مستخدما"), ("عادياً", "عاديا"),
          ("وفّر", "وفر"), ("سعّر", "سعر"), ("أكّد", "أكد")]
FACE = "IBM Plex Sans Arabic"


def add_specimen(s):
    """Each word pair in boxes of one size, black on white, on top of the page."""
    s.run("""
      const block = document.createElement('div');
      block.id = 'specimen';
      block.style.cssText = 'position:fixed;inset:0;z-index:9999;background:#fff;color:#000;'
        + 'font-size:48px;line-height:120px;padding:8px;direction:rtl';
      args[0].forEach(([marked, plain], i) => {
        for (const [word, id] of [[marked, `m${i}`], [plain, `p${i}`]]) {
          const box = document.createElement('span');
          box.id = id;
          box.textContent = word;
          box.style.cssText = 'display:inline-block;height:120px;padding:0 6px;vertical-align:top';
          block.appendChild(box);
        }
        block.appendChild(document.createElement('br'));
      });
      // A path of Arabic names in a number span, as the export bar shows one.
      const path = document.createElement('span');
      path.className = 'num';
      path.id = 'path';
      path.textContent = '/home/م/المستندات/تقرير برج 12.pdf';
      block.appendChild(path);
      document.body.appendChild(block);
      await document.fonts.ready;
      return true;""", MARKED)


def check_marks(checks, s):
    add_specimen(s)
    widths = s.run("""
      const canvas = document.createElement('canvas').getContext('2d');
      canvas.font = `48px '${args[1]}'`;
      return args[0].map(([marked], i) => {
        const box = document.getElementById(`m${i}`);
        return [box.getBoundingClientRect().width - 12, canvas.measureText(marked).width];
      });""", MARKED, FACE)
    for (marked, _), (drawn, forced) in zip(MARKED, widths):
        checks.expect(f"«{marked}» is as wide as in {FACE} forced on a canvas", abs(drawn - forced) < 0.5,
                      f"{drawn:.2f} against {forced:.2f}")
    picture = read_png(s.screenshot())
    boxes = s.run("return [...document.querySelectorAll('#specimen > span[id]')].map((e) => {"
                  " const r = e.getBoundingClientRect(); return [e.id, [r.left, r.top, r.right, r.bottom]]; });")
    boxes = dict(boxes)
    for i, (marked, plain) in enumerate(MARKED):
        with_mark = ink_rows(picture, boxes[f"m{i}"])
        without = ink_rows(picture, boxes[f"p{i}"])
        ok = bool(with_mark and without) and abs(with_mark[1] - without[1]) <= 1 and with_mark[0] < without[0] - 2
        checks.expect(f"«{marked}» stands on the line with its mark above the letters", ok,
                      f"ink rows {with_mark} against {without} for «{plain}»")
    family = s.run("return getComputedStyle(document.getElementById('path')).fontFamily;")
    checks.expect("a number or path span falls back to the Arabic face", FACE in (family or ""), str(family))


def check_printed_faces(checks, s, pdf):
    picked = s.invoke("pick_pdf_path", {"name": "faces"})
    printed = s.invoke("print_pdf", {"path": picked}) if picked == str(pdf) else picked
    if not checks.expect("the page prints to PDF", printed is None and pdf.exists(), str(printed)):
        return
    listing = subprocess.run(["pdffonts", str(pdf)], capture_output=True, text=True).stdout.splitlines()[2:]
    names = sorted({line.split()[0].split("+")[-1] for line in listing if line.strip()})
    checks.expect("the printed page uses IBM Plex faces only", bool(names) and all("IBMPlex" in n for n in names),
                  ", ".join(names))


def screenshot(s, artifacts, name):
    s.run("await document.fonts.ready; await new Promise((r) => setTimeout(r, 500)); return true;")
    (artifacts / name).write_bytes(s.screenshot())


def set_theme(s, label):
    s.run("const radio = [...document.querySelectorAll('[role=radio]')].find((r) => r.textContent.includes(args[0]));"
          "radio.click(); return true;", label)


def main():
    program, artifacts = read_options()
    checks = Checks()

    with tempfile.TemporaryDirectory(prefix="zorv-text-", ignore_cleanup_errors=True) as folder:
        home = Path(folder)
        pdf = home / "faces.pdf"
        with webdriver(program_env(home, ZORV_TEST_DIALOG_ANSWERS=str(pdf)), artifacts / "shell_text.log") as (port, _):
            s = open_program(port, program)
            form = wait_for(lambda: s.run("return !!document.querySelector('form.login-form');"), 30)
            if checks.expect("the sign-in form appears", bool(form)):
                screenshot(s, artifacts, "window_signin_light.png")
                set_theme(s, "داكن")
                screenshot(s, artifacts, "window_signin_dark.png")
                set_theme(s, "أبيض")
                check_marks(checks, s)
                check_printed_faces(checks, s, pdf)

                s.invoke("create_admin", {"username": "admin", "displayName": "مدير النظام",
                                          "password": "window-text-1"})
                s.session("POST", "/url", {"url": "zorv://app/"})
                frame = wait_for(lambda: s.run("return !!document.querySelector('aside.sidebar') && "
                                               "!document.querySelector('.splash');"), 30)
                if checks.expect("the frame appears after the first administrator", bool(frame)):
                    screenshot(s, artifacts, "window_frame_light.png")
                    set_theme(s, "داكن")
                    screenshot(s, artifacts, "window_frame_dark.png")
                checks.note(f"screenshots in {artifacts}: window_signin_*.png, window_frame_*.png")
            s.delete()

    return checks.status()


if __name__ == "__main__":
    sys.exit(main())
