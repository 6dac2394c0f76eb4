import { fireEvent, render, screen } from '@testing-library/react';
import { expect, test, vi } from 'vitest';
import type { CellIssue, RawTable, TableMapping } from '../model/records';
import { ImportTableView } from './ImportTableView';

const TABLE: RawTable = {
  floor: 'الأول',
  kind: 'BEAM_CONT',
  part: 2,
  cells: [['جدول الكمرات', '', ''], ['MARK', 'SIZE', 'TOP'], ['B1', '25x60', ''], ['B2', 'x', '2T16']],
};

function show(mapping: TableMapping, issues: CellIssue[] = []) {
  const onMap = vi.fn();
  const onEdit = vi.fn();
  render(<ImportTableView index={3} table={TABLE} mapping={mapping} issues={issues} onMap={onMap} onEdit={onEdit} />);
  return { onMap, onEdit };
}

test('title, part and floor; rows above the header greyed, header bold; sub-header offers the next three rows', () => {
  show({ header_row: 1, sub_row: null, roles: ['Mark', 'Size'] });
  expect(screen.getByRole('heading').textContent).toMatch(/^جدول الكمرات المستمرة \(2\) — الأول/);
  const rows = screen.getAllByRole('row');
  expect(rows[1].className).toBe('above-header');
  expect(rows[2].className).toBe('header-row');
  const sub = screen.getByLabelText('صف عناوين فرعي') as HTMLSelectElement;
  expect([...sub.options].map((o) => o.textContent)).toEqual(['—', '3', '4']);
  const role = screen.getByLabelText('عمود 1') as HTMLSelectElement;
  expect(role.className).toContain('role-set');
  expect((screen.getByLabelText('عمود 3') as HTMLSelectElement).value).toBe('Ignore');
  expect([...role.options].map((o) => o.value)).toContain('ExtraTopStart');
});

test('cell issues colour their cell with the message as tooltip; row issues go to the notes column', () => {
  show({ header_row: 1, sub_row: null, roles: [] }, [
    { table: 3, row: 3, col: 1, sev: 'Error', message: 'قطاع غير مفهوم' },
    { table: 3, row: 2, col: null, sev: 'Warn', message: 'ليس في المسقط' },
  ]);
  const bad = screen.getByText('x');
  expect(bad.className).toContain('cell-sev-error');
  expect(bad.getAttribute('title')).toBe('قطاع غير مفهوم');
  expect(screen.getByText('ليس في المسقط').className).toBe('sev-warn');
  // An empty cell shows a muted dash.
  expect(screen.getAllByText('—').length).toBeGreaterThan(0);
});

test('an edit is handed up when the input is left with a changed text, not when unchanged', () => {
  const { onEdit } = show({ header_row: 1, sub_row: null, roles: [] });
  fireEvent.click(screen.getByText('25x60'));
  fireEvent.blur(screen.getByDisplayValue('25x60'));
  expect(onEdit).not.toHaveBeenCalled();
  fireEvent.click(screen.getByText('25x60'));
  const field = screen.getByDisplayValue('25x60');
  fireEvent.change(field, { target: { value: '30x60' } });
  fireEvent.blur(field);
  expect(onEdit).toHaveBeenCalledWith(3, 2, 1, '30x60');
});
