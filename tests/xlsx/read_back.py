"""Reads the sample workbooks back with openpyxl, as an Excel reader sees them.

Run by ctest as: read_back.py <write_samples program>. The program writes each
sample workbook beside the JSON of its project and calculation; the layout
below is worked out again from that JSON, cell by cell (value, format and
address), and compared with what openpyxl reads. A few addresses are also
pinned outright.
"""
import json
import math
import os
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET
import zipfile

import openpyxl
from openpyxl.utils import get_column_letter

WRITER = None
FOLDER = None

SUMMARY_SHEET = "ملخص الكميات"
PRICED_SHEET = "جدول التسعير"
NOT_A_NUMBER = "#NUM!"
MAIN_NS = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"

# name: (size, bold, font colour, fill, border, centred, wrapped, number format)
FORMATS = {
    "sheet_title": (16, True, "0A1F4A", None, False, False, False, "General"),
    "project_line": (11, False, "5E6E82", None, False, False, False, "General"),
    "col_header": (11, True, "FFFFFF", "0A1F4A", True, True, True, "General"),
    "section_title": (12, True, "E0303F", None, False, False, False, "General"),
    "cell_text": (11, False, None, None, True, False, False, "General"),
    "cell_qty": (11, False, None, None, True, False, False, "#,##0.000"),
    "cell_area": (11, False, None, None, True, False, False, "#,##0.00"),
    "cell_count": (11, False, None, None, True, False, False, "#,##0"),
    "cell_waste": (11, False, None, None, True, False, False, "0.0%"),
    "total_label": (11, True, None, "EEF2F8", True, False, False, "General"),
    "total_qty": (11, True, None, "EEF2F8", True, False, False, "#,##0.000"),
    "cell_money": (11, False, None, None, True, False, False, "#,##0.00"),
    "price_input": (11, False, None, "FFF6D6", True, False, False, "#,##0.00"),
    "note_text": (11, False, "5E6E82", None, False, False, True, "General"),
    "total_money": (11, True, None, "EEF2F8", True, False, False, "#,##0.00"),
}


def unit_format(unit):
    if unit in ("م2", "م²"):
        return "cell_area"
    if unit in ("حبة", "كيس", "درب", "عدد"):
        return "cell_count"
    return "cell_qty"


def shortest_plain(value):
    text = repr(float(value))
    return text[:-2] if text.endswith(".0") else text


def stored_width(width):
    """The column width as libxlsxwriter stores it (Calibri 11 digits)."""
    pixels = int(width * 7 + 0.5) + 5
    return int(pixels / 7 * 256) / 256


class Layout:
    """The cells a sheet should hold: address -> (value, format name)."""

    def __init__(self):
        self.cells = {}
        self.formulas = {}  # address -> cached result (None: no cached result)
        self.merged = []

    def put(self, row, col, value, fmt):
        self.cells[f"{get_column_letter(col)}{row}"] = (value, fmt)

    def number(self, row, col, value, fmt):
        self.put(row, col, NOT_A_NUMBER if value is None else value, fmt)

    def formula(self, row, col, text, fmt, cached=None):
        self.put(row, col, text, fmt)
        self.formulas[f"{get_column_letter(col)}{row}"] = cached


def project_line(info):
    parts = ["المشروع: " + info.get("name", "")]
    for label, key in (("العميل", "client"), ("القسيمة", "plot_no"), ("المنطقة", "area"),
                       ("الاستشاري", "consultant"), ("التاريخ", "date"),
                       ("المراجعة", "revision")):
        value = info.get(key, "")
        if value.strip():
            parts.append(f"{label}: {value}")
    return "   |   ".join(parts)


def header(layout, info, subtitle):
    layout.put(1, 1, "ZORV | ZORV — " + subtitle, "sheet_title")
    layout.put(2, 1, project_line(info), "project_line")
    return 4


def summary_layout(project, summary):
    layout = Layout()
    row = header(layout, project["info"], "ملخص الكميات (BOQ) — الهيكل الأسود")
    columns = ["البند", "الوصف", "الوحدة", "الكمية الصافية", "الهالك", "الكمية الإجمالية",
               "الرتبة", "نوع الأسمنت"]

    def section(row, title, items, total):
        layout.put(row, 1, title, "section_title")
        for col, text in enumerate(columns, 1):
            layout.put(row + 1, col, text, "col_header")
        row += 2
        for item in items:
            if not item["desc"]:
                continue
            fmt = unit_format(item["unit"])
            for col, key in ((1, "code"), (2, "desc"), (3, "unit"), (7, "grade"), (8, "cement")):
                layout.put(row, col, item[key] or None, "cell_text")
            layout.number(row, 4, item["net"], fmt)
            layout.number(row, 5, item["waste"], "cell_waste")
            layout.number(row, 6, item["gross"], fmt)
            row += 1
        if total is not None:
            layout.put(row, 2, "الإجمالي", "total_label")
            layout.number(row, 4, total[0], "total_qty")
            layout.number(row, 6, total[1], "total_qty")
            row += 1
        return row + 1

    row = section(row, "1. أعمال الحفر والردم", summary["earth"], None)
    row = section(row, "2. الخرسانة العادية", summary["plain"], summary["plain_total"])
    row = section(row, "3. الخرسانة المسلحة", summary["rc"], summary["rc_total"])
    layout.put(row, 2, "إجمالي الخرسانة (عادية + مسلحة)", "total_label")
    layout.number(row, 4, summary["concrete_total"][0], "total_qty")
    layout.number(row, 6, summary["concrete_total"][1], "total_qty")
    row += 2
    row = section(row, "4. حديد التسليح (طن)", summary["steel"], summary["steel_total"])
    row = section(row, "5. أعمال الطابوق ومواده", summary["blocks"] + summary["mortar"], None)

    layout.put(row, 1, "6. الخرسانة حسب الرتبة ونوع الأسمنت (شاملة الهالك، م3)", "section_title")
    for col, text in enumerate(["الرتبة", "الإجمالي", "مقاوم للكبريتات", "عادي"], 1):
        layout.put(row + 1, col, text, "col_header")
    row += 2
    for grade in summary["by_grade"]:
        layout.put(row, 1, grade["grade"], "cell_text")
        for col, key in ((2, "total"), (3, "sr"), (4, "opc")):
            layout.number(row, col, grade[key], "cell_qty")
        row += 1
    layout.put(row, 1, "الإجمالي", "total_label")
    for col, value in enumerate(summary["by_grade_total"], 2):
        layout.number(row, col, value, "total_qty")
    row += 2

    diameters = [d for d, _ in project["settings"]["rebar"]]
    unassigned, total = len(diameters) + 2, len(diameters) + 3
    layout.put(row, 1, "7. حديد التسليح حسب القطر (طن صافي)", "section_title")
    layout.put(row + 1, 1, "العنصر", "col_header")
    for col, dia in enumerate(diameters, 2):
        layout.put(row + 1, col, "Ø" + shortest_plain(dia), "col_header")
    layout.put(row + 1, unassigned, "غير موزع", "col_header")
    layout.put(row + 1, total, "الإجمالي", "col_header")
    row += 2
    for element in summary["by_dia"]:
        layout.put(row, 1, element["element"], "cell_text")
        for col, value in enumerate(element["by_dia"], 2):
            layout.number(row, col, value, "cell_qty")
        layout.number(row, unassigned, element["unassigned"], "cell_qty")
        layout.number(row, total, element["total"], "total_qty")
        row += 1
    for label, values, sum_ in (("الإجمالي الصافي", summary["by_dia_net"], summary["by_dia_net_total"]),
                                ("الإجمالي مع الهالك", summary["by_dia_gross"],
                                 summary["by_dia_gross_total"])):
        layout.put(row, 1, label, "total_label")
        for col, value in enumerate(values, 2):
            layout.number(row, col, value, "total_qty")
        layout.number(row, total, sum_, "total_qty")
        row += 1
    row += 1

    layout.put(row, 1, "8. الخرسانة المسلحة حسب الدور (م3 صافي)", "section_title")
    for col, text in enumerate(["الدور", "الأعمدة", "البلاطات", "الكمرات", "السلالم", "متنوعة",
                                "الإجمالي"], 1):
        layout.put(row + 1, col, text, "col_header")
    row += 2
    for floor in summary["by_floor"]:
        layout.put(row, 1, floor["floor"], "cell_text")
        for col, key in ((2, "columns"), (3, "slabs"), (4, "beams"), (5, "stairs"), (6, "misc")):
            layout.number(row, col, floor[key], "cell_qty")
        layout.number(row, 7, floor["total"], "total_qty")
        row += 1
    return layout


def priced_layout(project, pricing):
    layout = Layout()
    header(layout, project["info"], "جدول كميات للتسعير — أعمال الهيكل الأسود")
    layout.put(4, 1, "سعر الوحدة (الخانات الصفراء) يمكن تعديله في Excel — الإجماليات معادلات "
               "تتحدث تلقائياً.", "note_text")
    row = 6
    parts = {1: ("الجزء الأول: جدول الكميات — بنود الأعمال (توريد وتنفيذ)",
                 "إجمالي الجزء الأول — بنود الأعمال"),
             2: ("الجزء الثاني: كميات المواد للتوريد (للاسترشاد — لا تُضاف لإجمالي الجزء الأول)",
                 "إجمالي الجزء الثاني — توريد المواد (منفصل)")}
    written = []
    for part in (1, 2):
        layout.put(row, 1, parts[part][0], "sheet_title")
        row += 2
        for section in pricing["sections"]:
            if section["part"] != part or section["no"] == 0:
                continue
            layout.put(row, 1, f"{section['no']}. {section['title']}", "section_title")
            for col, text in enumerate(["البند", "الوصف", "الوحدة", "الكمية", "سعر الوحدة",
                                        "الإجمالي"], 1):
                layout.put(row + 1, col, text, "col_header")
            row += 2
            first = row
            for line in section["lines"]:
                if line["qty"] is None or not line["qty"] > 0:
                    continue
                for col, key in ((1, "code"), (2, "desc"), (3, "unit")):
                    layout.put(row, col, line[key] or None, "cell_text")
                layout.number(row, 4, line["qty"], unit_format(line["unit"]))
                layout.put(row, 5, line["price"], "price_input")
                layout.formula(row, 6, f'=IF(E{row}="","",D{row}*E{row})', "cell_money",
                               line["total"])
                row += 1
            layout.put(row, 2, "إجمالي " + section["title"], "total_label")
            layout.formula(row, 6, f"=SUM(F{first}:F{row - 1})", "total_money")
            written.append((section, f"F{row}"))
            row += 2
    layout.put(row, 1, "ملخص الأسعار", "section_title")
    for col, text in ((1, "م"), (2, "القسم"), (3, None), (4, None), (5, None), (6, "الإجمالي")):
        layout.put(row + 1, col, text, "col_header")
    row += 2
    for part in (1, 2):
        cells = []
        for section, cell in written:
            if section["part"] != part:
                continue
            layout.put(row, 1, section["no"], "cell_text")
            layout.put(row, 2, section["title"], "cell_text")
            layout.formula(row, 6, "=" + cell, "cell_money")
            cells.append(cell)
            row += 1
        layout.put(row, 2, parts[part][1], "total_label")
        layout.formula(row, 6, "=SUM(" + ",".join(cells) + ")" if cells else "=0", "total_money")
        row += 1
    row += 1
    layout.put(row, 1, "ملاحظات وشروط عامة", "section_title")
    row += 1
    for text in pricing["notes"] + [
            "اسم المسعّر / الشركة: ..............................      التوقيع: ...................."
            "      التاريخ: ...................."]:
        layout.put(row, 1, text, "note_text")
        layout.merged.append(f"A{row}:F{row}")
        row += 1
    return layout


def rgb(color):
    if color is None or color.type != "rgb":
        return None
    return color.rgb[-6:].upper()


def style_of(cell):
    font, fill, border, align = cell.font, cell.fill, cell.border, cell.alignment
    return (font.sz, bool(font.b), rgb(font.color),
            rgb(fill.fgColor) if fill.fill_type == "solid" else None,
            all(side.style == "thin" and rgb(side.color) == "D5DCE8"
                for side in (border.left, border.right, border.top, border.bottom)),
            align.horizontal == "center", bool(align.wrap_text), cell.number_format)


def cached_results(path, sheet_index):
    """address -> (type attribute, cached text) of every formula cell."""
    with zipfile.ZipFile(path) as archive:
        root = ET.fromstring(archive.read(f"xl/worksheets/sheet{sheet_index}.xml"))
    found = {}
    for cell in root.iter(MAIN_NS + "c"):
        if cell.find(MAIN_NS + "f") is not None:
            value = cell.find(MAIN_NS + "v")
            found[cell.get("r")] = (cell.get("t"), value.text if value is not None else None)
    return found


def load_sample(name):
    with open(os.path.join(FOLDER, name + ".project.json"), encoding="utf-8") as f:
        project = json.load(f)
    with open(os.path.join(FOLDER, name + ".calc.json"), encoding="utf-8") as f:
        calculation = json.load(f)
    return project, calculation, os.path.join(FOLDER, name + ".xlsx")


def write_samples(folder, env=None):
    subprocess.run([WRITER, folder], check=True, env=env)


def setUpModule():
    global FOLDER
    FOLDER = tempfile.mkdtemp(prefix="zorv-xlsx-")
    write_samples(FOLDER)


def tearDownModule():
    for name in os.listdir(FOLDER):
        os.remove(os.path.join(FOLDER, name))
    os.rmdir(FOLDER)


class SampleLayout(unittest.TestCase):
    """Every cell of both sheets against the layout worked out from the JSON."""

    def check_sheet(self, path, sheet_index, sheet, layout):
        for address, (value, fmt) in layout.cells.items():
            cell = sheet[address]
            with self.subTest(sheet=sheet.title, cell=address):
                if isinstance(value, float):
                    self.assertIsInstance(cell.value, (int, float))
                    self.assertTrue(math.isclose(cell.value, value, rel_tol=1e-15),
                                    f"{cell.value} != {value}")
                else:
                    self.assertEqual(cell.value, value)
                self.assertEqual(cell.font.name, "Arial")
                self.assertEqual(style_of(cell), FORMATS[fmt], fmt)
        for row in sheet.iter_rows():
            for cell in row:
                if cell.value is not None:
                    self.assertIn(cell.coordinate, layout.cells,
                                  f"{sheet.title}!{cell.coordinate} holds {cell.value!r}")
        self.assertEqual(sorted(str(r) for r in sheet.merged_cells.ranges), sorted(layout.merged))
        cached = cached_results(path, sheet_index)
        self.assertEqual(sorted(cached), sorted(layout.formulas))
        for address, result in layout.formulas.items():
            with self.subTest(sheet=sheet.title, cached=address):
                kind, text = cached[address]
                if result is None:
                    self.assertEqual((kind, text or ""), ("str", ""))
                else:
                    self.assertIsNone(kind)
                    self.assertTrue(math.isclose(float(text), result, rel_tol=1e-15))

    def check_sample(self, name):
        project, calculation, path = load_sample(name)
        book = openpyxl.load_workbook(path)
        self.assertEqual(book.sheetnames, [SUMMARY_SHEET, PRICED_SHEET])
        for index, (sheet, layout, widths) in enumerate((
                (book[SUMMARY_SHEET], summary_layout(project, calculation["summary"]),
                 [8, 46, 9, 15, 9, 16, 9, 18]),
                (book[PRICED_SHEET], priced_layout(project, calculation["pricing"]),
                 [8, 52, 9, 15, 15, 18])), 1):
            self.assertTrue(sheet.sheet_view.rightToLeft)
            self.assertIsNone(sheet.freeze_panes)
            self.assertFalse(sheet.protection.sheet)
            self.assertEqual({k: d.width for k, d in sheet.column_dimensions.items()},
                             {get_column_letter(i): stored_width(w)
                              for i, w in enumerate(widths, 1)})
            self.check_sheet(path, index, sheet, layout)
        with zipfile.ZipFile(path) as archive:
            self.assertIn(b'fullCalcOnLoad="1"', archive.read("xl/workbook.xml"))

    def test_priced_project(self):
        self.check_sample("priced")

    def test_three_bar_table(self):
        self.check_sample("three_bars")

    def test_empty_project(self):
        self.check_sample("empty")


class PinnedAddresses(unittest.TestCase):
    """The addresses that the layout rules give for the priced sample."""

    @classmethod
    def setUpClass(cls):
        _, _, path = load_sample("priced")
        cls.book = openpyxl.load_workbook(path)
        cls.values = openpyxl.load_workbook(path, data_only=True)

    def test_headers(self):
        line = ("المشروع: فيلا الاختبار   |   العميل: شركة النور   |   القسيمة: 123   |   "
                "المنطقة: القادسية   |   الاستشاري:  مكتب الهندسة    |   التاريخ: 2024-05-01")
        summary, priced = self.book[SUMMARY_SHEET], self.book[PRICED_SHEET]
        self.assertEqual(summary["A1"].value, "ZORV | ZORV — ملخص الكميات (BOQ) — الهيكل الأسود")
        self.assertEqual(priced["A1"].value, "ZORV | ZORV — جدول كميات للتسعير — أعمال الهيكل الأسود")
        self.assertEqual(summary["A2"].value, line)
        self.assertEqual(priced["A2"].value, line)

    def test_summary_blocks_for_default_settings(self):
        sheet = self.book[SUMMARY_SHEET]
        starts = {4: "1. أعمال الحفر والردم", 11: "2. الخرسانة العادية", 18: "3. الخرسانة المسلحة",
                  39: "4. حديد التسليح (طن)", 54: "5. أعمال الطابوق ومواده",
                  68: "6. الخرسانة حسب الرتبة ونوع الأسمنت (شاملة الهالك، م3)",
                  79: "7. حديد التسليح حسب القطر (طن صافي)",
                  95: "8. الخرسانة المسلحة حسب الدور (م3 صافي)"}
        for row, title in starts.items():
            self.assertEqual(sheet[f"A{row}"].value, title)
        self.assertEqual(sheet["B37"].value, "إجمالي الخرسانة (عادية + مسلحة)")
        # Block 5: 5.1 to 5.7, then the mortar from 5.11; the blank 5.8 to 5.10 leave no row.
        self.assertEqual([sheet[f"A{r}"].value for r in range(56, 67)],
                         ["5.1", "5.2", "5.3", "5.4", "5.5", "5.6", "5.7", "5.11", "5.12", "5.13",
                          "5.14"])
        self.assertEqual((sheet["N80"].value, sheet["O80"].value), ("غير موزع", "الإجمالي"))
        self.assertEqual((sheet["B80"].value, sheet["M80"].value), ("Ø6", "Ø32"))
        self.assertIsNone(sheet["N92"].value)
        self.assertIsNone(sheet["N93"].value)
        self.assertEqual(sheet["E15"].number_format, "0.0%")
        self.assertEqual(sheet["D58"].number_format, "#,##0")   # حبة
        self.assertEqual(sheet["D15"].number_format, "#,##0.000")  # م3

    def test_priced_lines_and_totals(self):
        sheet, values = self.book[PRICED_SHEET], self.values[PRICED_SHEET]
        self.assertEqual(sheet["A8"].value, "1. الخرسانة العادية")
        self.assertEqual(sheet["F15"].value, '=IF(E15="","",D15*E15)')
        self.assertEqual(sheet["E15"].value, 45.5)
        self.assertAlmostEqual(values["F15"].value, 4.725 * 45.5)
        self.assertEqual(sheet["E15"].fill.fgColor.rgb[-6:], "FFF6D6")
        # An unpriced line: an empty yellow cell and a formula with no cached result.
        self.assertIsNone(sheet["E20"].value)
        self.assertEqual(sheet["E20"].fill.fgColor.rgb[-6:], "FFF6D6")
        self.assertIsNone(values["F20"].value)
        # A price of 0 is a price.
        self.assertEqual(sheet["E45"].value, 0)
        self.assertEqual(values["F45"].value, 0)
        self.assertEqual(sheet["F46"].value, "=SUM(F43:F45)")
        self.assertIsNone(values["F46"].value)
        self.assertEqual(sheet["F54"].value, "=SUM(F11,F16,F21,F26)")
        self.assertEqual(sheet["F58"].value, "=SUM(F34,F39,F46)")
        self.assertEqual(sheet["B58"].value, "إجمالي الجزء الثاني — توريد المواد (منفصل)")

    def test_three_bar_columns(self):
        _, _, path = load_sample("three_bars")
        sheet = openpyxl.load_workbook(path)[SUMMARY_SHEET]
        self.assertEqual([sheet.cell(80, c).value for c in range(1, 7)],
                         ["العنصر", "Ø6.5", "Ø12", "Ø16", "غير موزع", "الإجمالي"])


class UnwritableValues(unittest.TestCase):
    def test_nul_in_a_text_keeps_the_rest(self):
        _, _, path = load_sample("overflow")
        sheet = openpyxl.load_workbook(path)[SUMMARY_SHEET]
        self.assertEqual(sheet["A2"].value, "المشروع: فيض   |   العميل: a\ufffdb")

    def test_overflow_is_shown_as_text(self):
        _, _, path = load_sample("overflow")
        with zipfile.ZipFile(path) as archive:
            for name in archive.namelist():
                if name.startswith("xl/worksheets/"):
                    xml = archive.read(name).decode()
                    for bad in ("<v>nan", "<v>-nan", "<v>inf", "<v>-inf"):
                        self.assertNotIn(bad, xml.lower(), name)
        book = openpyxl.load_workbook(path)
        self.assertEqual(book[SUMMARY_SHEET]["D33"].value, NOT_A_NUMBER)
        self.assertEqual(book[SUMMARY_SHEET]["D33"].number_format, "#,##0.000")
        priced = book[PRICED_SHEET]
        self.assertEqual(priced["D10"].value, NOT_A_NUMBER)
        self.assertEqual(cached_results(path, 2)["F10"], ("str", None))


class DecimalCommaLocale(unittest.TestCase):
    """The program's locale (set from the environment, as GTK does) must not
    reach the numbers in the file."""

    def test_same_file_under_german_locale(self):
        with tempfile.TemporaryDirectory() as folder:
            locales = os.path.join(folder, "locales")
            os.mkdir(locales)
            made = subprocess.run(["localedef", "-i", "de_DE", "-f", "UTF-8",
                                   os.path.join(locales, "de_DE.UTF-8")], capture_output=True)
            if made.returncode != 0:
                self.skipTest("localedef cannot make de_DE.UTF-8 here")
            out = os.path.join(folder, "out")
            os.mkdir(out)
            write_samples(out, dict(os.environ, LOCPATH=locales, LC_ALL="de_DE.UTF-8"))
            for name in ("priced", "overflow"):
                with zipfile.ZipFile(os.path.join(FOLDER, name + ".xlsx")) as usual, \
                        zipfile.ZipFile(os.path.join(out, name + ".xlsx")) as german:
                    for part in ("xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml",
                                 "xl/styles.xml"):
                        self.assertEqual(usual.read(part), german.read(part), part)


if __name__ == "__main__":
    WRITER = sys.argv.pop(1)
    unittest.main(verbosity=1)
