import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { useCallback, useState } from 'react';
import { expect, test, vi } from 'vitest';
import { DataGrid, type DataGridProps } from './DataGrid';
import type { GridColumn, ResultColumn, Row } from './grid_types';

const COLS: GridColumn[] = [
  { key: 'mark', label: 'الرمز', kind: 'text', w: 80 },
  { key: 'count', label: 'العدد', kind: 'num' },
  { key: 'length', label: 'الطول L', kind: 'num', unit: 'م', group: 'الأبعاد' },
  { key: 'width', label: 'العرض B', kind: 'num', unit: 'م', group: 'الأبعاد' },
  { key: 'bot_l.dia', label: 'قطر', kind: 'dia', unit: 'مم', group: 'سفلي // L' },
];

/** Result rows by position; a missing one stands for a row added after the last calculation. */
function outputs(rows: ({ concrete: unknown; check: string } | undefined)[]) {
  const out: ResultColumn[] = [
    { label: 'الخرسانة', unit: 'م³', get: (i) => rows[i]?.concrete, total: true, d: 3 },
    { label: 'النسبة', get: (i) => rows[i]?.concrete, d: 1 },
  ];
  return { out, check: (i: number) => rows[i]?.check };
}

function grid(props: Partial<DataGridProps> = {}) {
  const { out, check } = outputs([]);
  const all: DataGridProps = {
    rows: [],
    cols: COLS,
    out,
    check,
    diameters: [10, 12, 16],
    newRow: () => ({ mark: '', count: null }),
    onChange: vi.fn(),
    hasResults: false,
    ...props,
  };
  render(<DataGrid {...all} />);
  return all;
}

const body_rows = () => screen.getAllByRole('row').filter((r) => r.hasAttribute('data-row'));
const texts = (row: HTMLElement) => Array.from(row.querySelectorAll('td.result-cell, td.check-cell')).map((c) => c.textContent);

test('headings: runs of groups, the results over their columns, then labels with units and the check', () => {
  grid();
  const [groups, labels] = screen.getAllByRole('row');
  const cells = Array.from(groups.children).map((c) => [c.textContent, (c as HTMLTableCellElement).colSpan]);
  expect(cells).toEqual([['', 1], ['', 1], ['', 1], ['الأبعاد', 2], ['سفلي // L', 1], ['النتائج', 3], ['', 1]]);
  expect(Array.from(labels.children).map((c) => c.textContent)).toEqual([
    'م', 'الرمز', 'العدد', 'الطول Lم', 'العرض Bم', 'قطرمم', 'الخرسانةم³', 'النسبة', 'تحقق', '',
  ]);
  const widths = Array.from(document.querySelectorAll('col')).map((c) => c.style.width);
  expect(widths).toEqual(['40px', '80px', '78px', '78px', '78px', '78px', '96px', '96px', '150px', '72px']);
});

test('no group heading row when no column has a group', () => {
  grid({ cols: COLS.slice(0, 2), out: [] });
  const [only] = screen.getAllByRole('row');
  expect(Array.from(only.children).map((c) => c.textContent)).toEqual(['م', 'الرمز', 'العدد', '']);
  expect(screen.queryByText('تحقق')).toBeNull();
});

test('an empty grid says so', () => {
  grid();
  expect(screen.getByText('لا توجد صفوف بعد — اضغط «إضافة صف».')).toBeTruthy();
  expect(document.querySelector('tfoot')).toBeNull();
});

test('without a result every result and check cell shows a dash, and the footer has no sums', () => {
  const { out, check } = outputs([{ concrete: 1, check: '✓' }]);
  grid({ rows: [{ mark: 'F1' }], out, check, hasResults: false });
  expect(texts(body_rows()[0])).toEqual(['—', '—', '—']);
  const footer = document.querySelector('tfoot tr')!;
  expect(Array.from(footer.children).map((c) => c.textContent)).toEqual(['', 'الإجمالي', '', '', '', '']);
});

test('results by position: formatted at the decimals, a dash and an empty check for a row without its result', () => {
  const { out, check } = outputs([{ concrete: 1234.5678, check: '✓ مكتمل' }, { concrete: 'x', check: '⚠ ناقص' }, undefined]);
  grid({ rows: [{ mark: 'F1' }, { mark: 'F2' }, { mark: 'F3' }], out, check, hasResults: true });
  const [first, second, third] = body_rows();
  expect(texts(first)).toEqual(['1,234.568', '1,234.6', '✓ مكتمل']);
  expect(texts(second)).toEqual(['—', '—', '⚠ ناقص']);
  expect(texts(third)).toEqual(['—', '—', '']);
  expect(first.querySelector('.check-cell')!.className).toContain('check-ok');
  expect(second.querySelector('.check-cell')!.className).toContain('check-warn');
  expect(second.querySelector('.row-num')!.className).toContain('warn-row');
  expect(first.querySelector('.row-num')!.className).not.toContain('warn-row');
  const footer = document.querySelector('tfoot tr')!;
  expect(footer.children[2].textContent).toBe('1,234.568');
  expect(footer.children[3].textContent).toBe('');
});

test('a stored diameter the bar table lacks stays chosen and visible; the empty choice stores null', () => {
  const onChange = vi.fn();
  const row = { mark: 'F1', bot_l: { dia: 11, spacing: 150 } };
  grid({ rows: [row], onChange });
  const select = screen.getByLabelText('سفلي // L قطر') as HTMLSelectElement;
  expect(select.selectedOptions[0].textContent).toBe('Ø11 (غير موجود بالجدول)');
  expect(Array.from(select.options).map((o) => o.textContent)).toEqual(['', 'Ø10', 'Ø12', 'Ø16', 'Ø11 (غير موجود بالجدول)']);
  fireEvent.change(select, { target: { value: '' } });
  expect(onChange).toHaveBeenCalledWith([{ mark: 'F1', bot_l: { dia: null, spacing: 150 } }]);
  expect(row.bot_l.dia).toBe(11);
});

test('a diameter chosen on a new row makes the bar set with only that key', () => {
  const onChange = vi.fn();
  const other = { mark: 'F0' };
  grid({ rows: [other, { mark: '', count: null }], onChange });
  fireEvent.change(screen.getAllByLabelText('سفلي // L قطر')[1], { target: { value: '12' } });
  const [rows] = onChange.mock.calls[0];
  expect(rows).toEqual([other, { mark: '', count: null, bot_l: { dia: 12 } }]);
  expect(rows[0]).toBe(other);
});

test('text is stored as typed, numbers as read, and a cleared number as null', () => {
  const onChange = vi.fn();
  grid({ rows: [{ mark: 'F1', count: 2 }], onChange });
  fireEvent.change(screen.getByLabelText('الرمز'), { target: { value: ' ق 1 ' } });
  expect(onChange).toHaveBeenLastCalledWith([{ mark: ' ق 1 ', count: 2 }]);
  fireEvent.change(screen.getByLabelText('العدد'), { target: { value: '٣' } });
  expect(onChange).toHaveBeenLastCalledWith([{ mark: 'F1', count: 3 }]);
  fireEvent.change(screen.getByLabelText('العدد'), { target: { value: '' } });
  expect(onChange).toHaveBeenLastCalledWith([{ mark: 'F1', count: null }]);
});

test('add, duplicate and delete each hand over one new list', () => {
  const onChange = vi.fn();
  const rows = [{ mark: 'F1', src: 'cad:الأرضي', bot_l: { dia: 12 } }, { mark: 'F2' }];
  grid({ rows, onChange });
  fireEvent.click(screen.getByRole('button', { name: '+ إضافة صف' }));
  expect(onChange).toHaveBeenLastCalledWith([...rows, { mark: '', count: null }]);
  fireEvent.click(screen.getAllByRole('button', { name: 'تكرار الصف' })[0]);
  const duplicated = onChange.mock.lastCall![0];
  expect(duplicated).toEqual([rows[0], rows[0], rows[1]]);
  expect(duplicated[1]).not.toBe(rows[0]);
  expect(duplicated[1].bot_l).not.toBe(rows[0].bot_l);
  fireEvent.click(screen.getAllByRole('button', { name: 'حذف الصف' })[0]);
  expect(onChange).toHaveBeenLastCalledWith([rows[1]]);
  expect(onChange).toHaveBeenCalledTimes(3);
});

const NO_RESULTS = outputs([]);
const DIAMETERS = [10, 12];

/** A grid that stores what it hands over, as the sheet screen does through the project. */
function Stored({ initial, drawn }: { initial: Row[]; drawn: (i: number) => void }) {
  const [rows, set_rows] = useState(initial);
  const { out, check } = NO_RESULTS;
  const count_drawing = useCallback((i: number) => {
    drawn(i);
    return null;
  }, [drawn]);
  return (
    <DataGrid
      rows={rows}
      cols={COLS}
      out={out}
      check={check}
      diameters={DIAMETERS}
      newRow={() => ({})}
      onChange={set_rows}
      hasResults={false}
      rowAction={count_drawing}
    />
  );
}

test('a keystroke draws only the edited row again', () => {
  const drawn = vi.fn();
  render(<Stored initial={[{ mark: 'A' }, { mark: 'B' }, { mark: 'C' }]} drawn={drawn} />);
  expect(drawn.mock.calls.map(([i]) => i)).toEqual([0, 1, 2]);
  drawn.mockClear();
  fireEvent.change(screen.getAllByLabelText('العدد')[1], { target: { value: '4' } });
  fireEvent.change(screen.getAllByLabelText('العدد')[1], { target: { value: '45' } });
  expect(drawn.mock.calls.map(([i]) => i)).toEqual([1, 1]);
});

test('rows are kept by identity: after a delete the other rows keep their fields and what is typed in them', () => {
  render(<Stored initial={[{ mark: 'A' }, { mark: 'B' }, { mark: 'C' }]} drawn={() => {}} />);
  const count_b = screen.getAllByLabelText('العدد')[1] as HTMLInputElement;
  fireEvent.change(count_b, { target: { value: '5.' } });
  fireEvent.click(screen.getAllByRole('button', { name: 'حذف الصف' })[0]);
  const counts = screen.getAllByLabelText('العدد');
  expect(counts[0]).toBe(count_b);
  expect(count_b.value).toBe('5.');
  expect(body_rows().map((r) => r.querySelector('.row-num')!.textContent)).toEqual(['1', '2']);
});

test('the selected row is shaded and scrolled to the middle 60 ms later', async () => {
  vi.useFakeTimers();
  const scrolled = vi.fn();
  Element.prototype.scrollIntoView = scrolled;
  grid({ rows: [{ mark: 'A' }, { mark: 'B' }], selected: 1 });
  expect(body_rows()[1].getAttribute('aria-selected')).toBe('true');
  expect(body_rows()[0].getAttribute('aria-selected')).toBeNull();
  await act(async () => vi.advanceTimersByTimeAsync(59));
  expect(scrolled).not.toHaveBeenCalled();
  await act(async () => vi.advanceTimersByTimeAsync(1));
  expect(scrolled).toHaveBeenCalledWith({ block: 'center' });
  expect(scrolled.mock.contexts[0]).toBe(body_rows()[1]);
  delete (Element.prototype as Partial<Element>).scrollIntoView;
});

test('bool cells offer unset, yes and no', () => {
  const onChange = vi.fn();
  grid({ rows: [{ lintel: null }], cols: [{ key: 'lintel', label: 'عتبة؟', kind: 'bool' }], onChange });
  const select = screen.getByLabelText('عتبة؟') as HTMLSelectElement;
  expect(within(select).getAllByRole('option').map((o) => o.textContent)).toEqual(['(نعم)', 'نعم', 'لا']);
  expect(select.selectedOptions[0].textContent).toBe('(نعم)');
  fireEvent.change(select, { target: { value: 'false' } });
  expect(onChange).toHaveBeenLastCalledWith([{ lintel: false }]);
});

test('a bar table holding a diameter twice draws both choices without a key clash', () => {
  const errors = vi.spyOn(console, 'error').mockImplementation(() => {});
  const onChange = vi.fn();
  grid({ rows: [{ bot_l: { dia: 12 } }], diameters: [10, 12, 12], onChange });
  const select = screen.getByLabelText('سفلي // L قطر') as HTMLSelectElement;
  expect(Array.from(select.options).map((o) => o.textContent)).toEqual(['', 'Ø10', 'Ø12', 'Ø12']);
  expect(select.value).toBe('12');
  fireEvent.change(select, { target: { value: '10' } });
  expect(onChange).toHaveBeenLastCalledWith([{ bot_l: { dia: 10 } }]);
  expect(errors).not.toHaveBeenCalled();
});
