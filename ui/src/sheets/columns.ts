// Builders of the columns that recur across sheets: the bar sets of the
// element records, and the usual result columns.
import type { CheckedRow } from '../model/results';
import type { ColumnKind, GridColumn, ResultColumn } from './grid_types';

/** One input column; `extra` adds the group, unit, pick-list or width. */
export const column = (key: string, label: string, kind: ColumnKind, extra: Partial<GridColumn> = {}): GridColumn => ({
  key,
  label,
  kind,
  ...extra,
});

/** A `Bars` set: count and diameter. */
export const bars_columns = (prefix: string, group: string): GridColumn[] => [
  column(`${prefix}.n`, 'عدد', 'num', { group }),
  column(`${prefix}.dia`, 'قطر', 'dia', { group, unit: 'مم' }),
];

/** An `ExtraBars` set: a `Bars` set and the length of one bar. */
export const extra_bars_columns = (prefix: string, group: string): GridColumn[] => [
  ...bars_columns(prefix, group),
  column(`${prefix}.length`, 'طول السيخ', 'num', { group, unit: 'م' }),
];

/** A `Mesh`: diameter and spacing. */
export const mesh_columns = (prefix: string, group: string): GridColumn[] => [
  column(`${prefix}.dia`, 'قطر', 'dia', { group, unit: 'مم' }),
  column(`${prefix}.spacing`, 'تباعد', 'num', { group, unit: 'مم' }),
];

/** A `BeamStirrup` under the key "stirrup". */
export const beam_stirrup_columns = (group: string): GridColumn[] => [
  column('stirrup.dia', 'قطر', 'dia', { group, unit: 'مم' }),
  column('stirrup.spacing', 'تباعد', 'num', { group, unit: 'مم' }),
  column('stirrup.legs', 'أرجل', 'num', { group }),
  column('stirrup.dense_spacing', 'مكثف', 'num', { group, unit: 'مم' }),
  column('stirrup.dense_length', 'طول التكثيف', 'num', { group, unit: 'م' }),
];

/** A result list as the page holds it; anything but a list counts as none. */
export const list_of = <T>(value: T[] | undefined | null): T[] => (Array.isArray(value) ? value : []);

/** The field of the result row at the grid's row index; undefined when the list or the row is missing. */
export const result_field =
  (list: readonly object[] | undefined | null, field: string) =>
  (index: number): unknown => {
    const row = Array.isArray(list) ? list[index] : undefined;
    return typeof row === 'object' && row !== null ? (row as Record<string, unknown>)[field] : undefined;
  };

/** Concrete, steel and the reinforcement ratio of an element's result rows. */
export const element_results = (list: readonly CheckedRow[] | undefined | null): ResultColumn[] => [
  { label: 'الخرسانة', unit: 'م³', get: result_field(list, 'concrete'), total: true, d: 3 },
  { label: 'الحديد', unit: 'كجم', get: result_field(list, 'steel'), total: true, d: 1 },
  { label: 'النسبة', unit: 'كجم/م³', get: result_field(list, 'ratio'), d: 1 },
];
