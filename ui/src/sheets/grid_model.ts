// The grid's rules that do not draw anything: headings, choices, row
// operations and totals. Rows are never changed in place; every operation
// gives a new list in which the rows it did not touch are the same objects.
import { carry_row_key } from './row_keys';
import { get_path, set_path } from './paths';
import type { GridColumn, ResultColumn, Row } from './grid_types';

export interface HeadingRun {
  label: string;
  span: number;
}

/** Runs of consecutive columns with the same non-empty group; each ungrouped column is a run of its own. */
export function heading_runs(cols: readonly GridColumn[]): HeadingRun[] {
  const runs: HeadingRun[] = [];
  let previous: string | undefined;
  for (const col of cols) {
    const group = col.group ?? '';
    if (group !== '' && group === previous) runs[runs.length - 1].span++;
    else runs.push({ label: group, span: 1 });
    previous = group;
  }
  return runs;
}

export const has_group_heading = (runs: readonly HeadingRun[]) => runs.some((r) => r.label !== '');

export const column_width = (col: GridColumn) => col.w ?? (col.kind === 'text' ? 130 : 78);

/** One choice of a drop-down: the option's value attribute and its shown text. */
export interface Choice {
  value: string;
  label: string;
}

const EMPTY_CHOICE: Choice = { value: '', label: '' };

/**
 * Diameters of the bar table in table order, after an empty choice; a stored
 * diameter the table lacks stays visible as one more choice.
 */
export function dia_choices(diameters: readonly number[], value: unknown): Choice[] {
  const choices = [EMPTY_CHOICE, ...diameters.map((d) => ({ value: String(d), label: `Ø${d}` }))];
  if (typeof value === 'number' && !diameters.includes(value)) {
    choices.push({ value: String(value), label: `Ø${value} (غير موجود بالجدول)` });
  }
  return choices;
}

/** The texts of a pick-list after an empty choice (none when required); a stored text it lacks stays as one more. */
export function select_choices(col: GridColumn, value: unknown): Choice[] {
  const options = col.options ?? [];
  const choices = options.map((o) => ({ value: o, label: col.labels?.[o] ?? o }));
  if (!col.required) choices.unshift(EMPTY_CHOICE);
  const stored_outside =
    typeof value === 'string' && !options.includes(value) && (col.required || value !== '');
  if (stored_outside) choices.push({ value, label: col.labels?.[value] ?? value });
  return choices;
}

/** Unset counts as yes in the engine, hence "(نعم)". */
export const BOOL_CHOICES: Choice[] = [
  { value: '', label: '(نعم)' },
  { value: 'true', label: 'نعم' },
  { value: 'false', label: 'لا' },
];

/** The drop-down's value attribute for what the row holds. */
export function choice_value(col: GridColumn, value: unknown): string {
  switch (col.kind) {
    case 'dia':
      return typeof value === 'number' ? String(value) : '';
    case 'bool':
      return typeof value === 'boolean' ? String(value) : '';
    default:
      if (typeof value === 'string') return value;
      // A required pick-list shows what the core reads for a missing value: its first option.
      return col.required ? (col.options?.[0] ?? '') : '';
  }
}

/** What choosing a drop-down's value stores in the row. */
export function chosen_value(col: GridColumn, value: string): unknown {
  switch (col.kind) {
    case 'dia':
      return value === '' ? null : Number(value);
    case 'bool':
      return value === '' ? null : value === 'true';
    default:
      return value;
  }
}

export const cell_value = (row: Row, col: GridColumn) => get_path(row, col.key);

/** The list with the row at `index` replaced by a copy holding `value` at `key`. */
export function edit_row<R extends Row>(rows: readonly R[], index: number, key: string, value: unknown): R[] {
  return replace_row(rows, index, set_path(rows[index], key, value));
}

/** The list with the row at `index` replaced by `next`, which keeps the old row's place and key. */
export function replace_row<R extends Row>(rows: readonly R[], index: number, next: R): R[] {
  carry_row_key(rows[index], next);
  const copy = rows.slice();
  copy[index] = next;
  return copy;
}

export const append_row = <R extends Row>(rows: readonly R[], fresh: R): R[] => [...rows, fresh];

/** A deep copy of the row, its source tag included, right after it. */
export function duplicate_row<R extends Row>(rows: readonly R[], index: number): R[] {
  const copy = rows.slice();
  copy.splice(index + 1, 0, structuredClone(rows[index]));
  return copy;
}

export const delete_row = <R extends Row>(rows: readonly R[], index: number): R[] =>
  rows.filter((_, i) => i !== index);

/** The column's sum over the input rows; a value that is not a number counts 0. */
export function column_total(col: ResultColumn, row_count: number): number {
  let sum = 0;
  for (let i = 0; i < row_count; i++) {
    const value = col.get(i);
    if (typeof value === 'number' && Number.isFinite(value)) sum += value;
  }
  return sum;
}
