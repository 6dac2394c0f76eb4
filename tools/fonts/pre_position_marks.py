#!/usr/bin/python3
"""Makes the Arabic faces the page ships: IBM Plex Sans Arabic's Arabic subset
(from @fontsource in ui/node_modules) with its vowel marks drawn at their
height already.

Why: WebKitGTK's text painting places glyphs by horizontal position only. The
vertical offsets that the font's mark attachment (GPOS) gives a mark are
dropped, and the offset of a run's first glyph moves the whole run. Plex draws
its marks near the baseline and lifts them by 0.3-0.8 em through GPOS, so in
the program's window a tanween or shadda sat inside its letter, and a word
ending in one was drawn raised. Here each mark's outline is moved to one
height per mark class (above the tall letters for marks above, below the
descenders for marks below) and the anchors follow, so attachment needs no
vertical offset; the horizontal placement stays the font's own.

Needs Debian's python3-fonttools and python3-brotli. Run from the repository
root after `npm ci` in ui/; the results are committed in ui/src/theme/fonts/.
"""
import statistics
import sys
from pathlib import Path

from fontTools.ttLib import TTFont
from fontTools.ttLib.tables import ttProgram

SOURCE = Path('ui/node_modules/@fontsource/ibm-plex-sans-arabic/files')
TARGET = Path('ui/src/theme/fonts')
WEIGHTS = (400, 600, 700)
# The height marks take: a high quantile of where the letters want them, so
# that alef, lam and fa clear their marks while few rare forms go beyond.
ABOVE_QUANTILE = 0.9
BELOW_QUANTILE = 0.1


def quantile(values, q):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(q * len(ordered)))]


def set_y(anchor, y):
    anchor.YCoordinate = y
    if anchor.Format == 2:  # a contour point would override the coordinate
        anchor.Format = 1
        del anchor.AnchorPoint


def mark_subtables(gpos, lookup_type):
    for lookup in gpos.LookupList.Lookup:
        for subtable in lookup.SubTable:
            if lookup.LookupType == 9:  # extension
                subtable = subtable.ExtSubTable
            if subtable.LookupType == lookup_type:
                yield subtable


def class_heights(subtable):
    """The height each mark class of a mark-to-base table is drawn at."""
    heights = {}
    for c in range(subtable.ClassCount):
        ys = [r.BaseAnchor[c].YCoordinate for r in subtable.BaseArray.BaseRecord if r.BaseAnchor[c]]
        if ys:
            heights[c] = quantile(ys, ABOVE_QUANTILE if statistics.median(ys) > 0 else BELOW_QUANTILE)
    return heights


def mark_shifts(gpos):
    """How far each mark glyph moves up: from the mark-to-base table with the most bases."""
    tables = sorted(mark_subtables(gpos, 4), key=lambda t: len(t.BaseCoverage.glyphs), reverse=True)
    shifts = {}
    for table in tables:
        heights = class_heights(table)
        for glyph, record in zip(table.MarkCoverage.glyphs, table.MarkArray.MarkRecord):
            if glyph not in shifts and record.Class in heights:
                shifts[glyph] = heights[record.Class] - record.MarkAnchor.YCoordinate
    return shifts


def move_outlines(font, shifts):
    glyf = font['glyf']
    for name in font.getGlyphOrder():
        glyph = glyf[name]
        own = shifts.get(name, 0)
        if glyph.isComposite():
            # A component that moved on its own is moved back by the difference.
            for component in glyph.components:
                component.y += own - shifts.get(component.glyphName, 0)
        elif own and glyph.numberOfContours > 0:
            glyph.coordinates.translate((0, own))
            glyph.program = ttProgram.Program()
            glyph.program.fromBytecode(b'')
        glyph.recalcBounds(glyf)


def move_anchors(gpos, shifts):
    for table in mark_subtables(gpos, 4):
        for glyph, record in zip(table.MarkCoverage.glyphs, table.MarkArray.MarkRecord):
            set_y(record.MarkAnchor, record.MarkAnchor.YCoordinate + shifts.get(glyph, 0))
        level_bases(table.ClassCount, table.MarkCoverage.glyphs, table.MarkArray.MarkRecord,
                    [r.BaseAnchor for r in table.BaseArray.BaseRecord])
    for table in mark_subtables(gpos, 5):
        for glyph, record in zip(table.MarkCoverage.glyphs, table.MarkArray.MarkRecord):
            set_y(record.MarkAnchor, record.MarkAnchor.YCoordinate + shifts.get(glyph, 0))
        rows = [c.LigatureAnchor for lig in table.LigatureArray.LigatureAttach for c in lig.ComponentRecord]
        level_bases(table.ClassCount, table.MarkCoverage.glyphs, table.MarkArray.MarkRecord, rows)
    # Mark on mark: both marks moved; the stacking offset between them stays.
    for table in mark_subtables(gpos, 6):
        for glyph, record in zip(table.Mark1Coverage.glyphs, table.Mark1Array.MarkRecord):
            set_y(record.MarkAnchor, record.MarkAnchor.YCoordinate + shifts.get(glyph, 0))
        for glyph, record in zip(table.Mark2Coverage.glyphs, table.Mark2Array.Mark2Record):
            for anchor in record.Mark2Anchor:
                if anchor:
                    set_y(anchor, anchor.YCoordinate + shifts.get(glyph, 0))


def level_bases(class_count, marks, mark_records, anchor_rows):
    """Every base anchor of a class at the height of its marks' anchors: no vertical offset."""
    for c in range(class_count):
        ys = [r.MarkAnchor.YCoordinate for g, r in zip(marks, mark_records) if r.Class == c]
        if not ys:
            continue
        level = round(statistics.median(ys))
        for row in anchor_rows:
            if row[c]:
                set_y(row[c], level)


def main():
    TARGET.mkdir(parents=True, exist_ok=True)
    for weight in WEIGHTS:
        font = TTFont(SOURCE / f'ibm-plex-sans-arabic-arabic-{weight}-normal.woff2')
        gpos = font['GPOS'].table
        shifts = mark_shifts(gpos)
        move_outlines(font, shifts)
        move_anchors(gpos, shifts)
        for record in font['name'].names:
            if record.nameID == 5:
                record.string = record.toUnicode() + '; marks pre-positioned for WebKitGTK'
        font.flavor = 'woff2'
        out = TARGET / f'ibm-plex-sans-arabic-arabic-{weight}.woff2'
        font.save(out)
        print(f'{out}: {len(shifts)} marks moved', file=sys.stderr)


if __name__ == '__main__':
    main()
