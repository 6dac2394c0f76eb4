import { describe, expect, test } from 'vitest';
import type { GridColumn, ResultColumn } from './grid_types';
import {
  BOOL_CHOICES, choice_value, chosen_value, column_total, column_width, delete_row, dia_choices, duplicate_row,
  edit_row, has_group_heading, heading_runs, select_choices,
} from './grid_model';
import { row_keys } from './row_keys';

const col = (group?: string, kind: GridColumn['kind'] = 'num'): GridColumn => ({ key: 'k', label: 'l', kind, group });

describe('heading runs', () => {
  test.each<[string, (string | undefined)[], [string, number][]]>([
    ['no groups', [undefined, undefined], [['', 1], ['', 1]]],
    ['one run', [undefined, 'الأبعاد', 'الأبعاد', 'الأبعاد'], [['', 1], ['الأبعاد', 3]]],
    ['equal texts apart are two runs', ['أ', 'ب', 'أ'], [['أ', 1], ['ب', 1], ['أ', 1]]],
    ['empty groups never join', ['', '', 'أ'], [['', 1], ['', 1], ['أ', 1]]],
    ['neighbouring runs', ['سفلي // L', 'سفلي // L', 'سفلي // B', 'سفلي // B'], [['سفلي // L', 2], ['سفلي // B', 2]]],
  ])('%s', (_name, groups, expected) => {
    const runs = heading_runs(groups.map((g) => col(g)));
    expect(runs.map((r) => [r.label, r.span])).toEqual(expected);
  });

  test('the first heading row only when some run has a heading', () => {
    expect(has_group_heading(heading_runs([col(), col('')]))).toBe(false);
    expect(has_group_heading(heading_runs([col(), col('القطاع')]))).toBe(true);
  });

  test.each<[GridColumn, number]>([
    [col(undefined, 'text'), 130],
    [col(undefined, 'num'), 78],
    [col(undefined, 'select'), 78],
    [{ ...col(undefined, 'text'), w: 260 }, 260],
  ])('default width %#', (c, w) => expect(column_width(c)).toBe(w));
});

describe('choices', () => {
  const as_pairs = (choices: { value: string; label: string }[]) => choices.map((c) => [c.value, c.label]);

  test.each<[string, number[], unknown, [string, string][]]>([
    ['table order after an empty choice', [12, 8, 10], 8, [['', ''], ['12', 'Ø12'], ['8', 'Ø8'], ['10', 'Ø10']]],
    ['a diameter the table lacks', [10, 12], 11, [['', ''], ['10', 'Ø10'], ['12', 'Ø12'], ['11', 'Ø11 (غير موجود بالجدول)']]],
    ['nothing stored', [10], null, [['', ''], ['10', 'Ø10']]],
    ['a diameter twice in the table', [12, 12], 12, [['', ''], ['12', 'Ø12'], ['12', 'Ø12']]],
  ])('dia: %s', (_name, table, value, expected) => {
    expect(as_pairs(dia_choices(table, value))).toEqual(expected);
  });

  const kinds: GridColumn = { key: 'kind', label: 'النوع', kind: 'select', options: ['قاعدة منفصلة', 'قاعدة مشتركة'] };
  const labelled: GridColumn = {
    key: 'kind', label: 'نوع الصف', kind: 'select', options: ['Support', 'Span'], labels: { Support: 'ركيزة', Span: 'بحر' },
  };

  test.each<[string, GridColumn, unknown, [string, string][]]>([
    ['options after an empty choice', kinds, 'قاعدة مشتركة', [['', ''], ['قاعدة منفصلة', 'قاعدة منفصلة'], ['قاعدة مشتركة', 'قاعدة مشتركة']]],
    ['a stored text the list lacks', kinds, 'قاعدة قديمة', [['', ''], ['قاعدة منفصلة', 'قاعدة منفصلة'], ['قاعدة مشتركة', 'قاعدة مشتركة'], ['قاعدة قديمة', 'قاعدة قديمة']]],
    ['an empty text adds nothing', kinds, '', [['', ''], ['قاعدة منفصلة', 'قاعدة منفصلة'], ['قاعدة مشتركة', 'قاعدة مشتركة']]],
    ['shown by labels', labelled, 'Span', [['', ''], ['Support', 'ركيزة'], ['Span', 'بحر']]],
    ['required: no empty choice', { ...labelled, required: true }, 'Span', [['Support', 'ركيزة'], ['Span', 'بحر']]],
    ['required: a stored text outside stays', { ...labelled, required: true }, 'Beam', [['Support', 'ركيزة'], ['Span', 'بحر'], ['Beam', 'Beam']]],
    ['required: a stored empty text stays visible', { ...labelled, required: true }, '', [['Support', 'ركيزة'], ['Span', 'بحر'], ['', '']]],
  ])('select: %s', (_name, c, value, expected) => {
    expect(as_pairs(select_choices(c, value))).toEqual(expected);
  });

  test('bool: unset shown as yes, then yes and no', () => {
    expect(as_pairs(BOOL_CHOICES)).toEqual([['', '(نعم)'], ['true', 'نعم'], ['false', 'لا']]);
  });

  const dia: GridColumn = { key: 'bot_l.dia', label: 'قطر', kind: 'dia' };
  const bool: GridColumn = { key: 'lintel', label: 'عتبة؟', kind: 'bool' };
  test.each<[GridColumn, unknown, string, unknown]>([
    [dia, 12, '12', 12],
    [dia, null, '', null],
    [dia, undefined, '', null],
    [bool, true, 'true', true],
    [bool, false, 'false', false],
    [bool, null, '', null],
    [kinds, 'قاعدة منفصلة', 'قاعدة منفصلة', 'قاعدة منفصلة'],
    [kinds, undefined, '', ''],
    [{ ...labelled, required: true }, undefined, 'Support', 'Support'],
  ])('%# the drop-down shows and stores', (c, stored, shown, stores) => {
    expect(choice_value(c, stored)).toBe(shown);
    expect(chosen_value(c, shown)).toEqual(stores);
  });
});

describe('row operations', () => {
  const rows = () => [
    { mark: 'F1', src: '', bot_l: { dia: 12, spacing: 150 } },
    { mark: 'F2', src: 'cad:الأرضي', bot_l: { dia: 16, spacing: 200 } },
    { mark: 'F3', src: '' },
  ];

  test('an edit replaces that row only and keeps its key', () => {
    const before = rows();
    const keys = row_keys(before);
    const after = edit_row(before, 1, 'bot_l.dia', 20);
    expect(after[1]).toEqual({ mark: 'F2', src: 'cad:الأرضي', bot_l: { dia: 20, spacing: 200 } });
    expect(before[1].bot_l?.dia).toBe(16);
    expect(after[0]).toBe(before[0]);
    expect(after[2]).toBe(before[2]);
    expect(row_keys(after)).toEqual(keys);
  });

  test('a duplicate is a deep copy with its source tag, right after the row', () => {
    const before = rows();
    const after = duplicate_row(before, 1);
    expect(after.map((r) => r.mark)).toEqual(['F1', 'F2', 'F2', 'F3']);
    expect(after[2]).toEqual(before[1]);
    expect(after[2].src).toBe('cad:الأرضي');
    expect(after[2]).not.toBe(before[1]);
    expect(after[2].bot_l).not.toBe(before[1].bot_l);
    expect(after[0]).toBe(before[0]);
    expect(after[3]).toBe(before[2]);
    const keys = row_keys(after);
    expect(new Set(keys).size).toBe(4);
    expect([keys[0], keys[1], keys[3]]).toEqual(row_keys(before));
  });

  test('a delete passes the other rows on with their keys', () => {
    const before = rows();
    const keys = row_keys(before);
    const after = delete_row(before, 0);
    expect(after).toEqual([before[1], before[2]]);
    expect(after[0]).toBe(before[1]);
    expect(row_keys(after)).toEqual(keys.slice(1));
  });

  test('the same record twice in a list gets two keys', () => {
    const row = { mark: 'F1' };
    const keys = row_keys([row, row]);
    expect(keys[0]).not.toBe(keys[1]);
  });
});

test.each<[string, unknown[], number]>([
  ['numbers', [1.5, 2.25, 3], 6.75],
  ['what is not a number counts 0', [1, null, undefined, '7', NaN, Infinity, 2], 3],
  ['no rows', [], 0],
])('footer sum: %s', (_name, values, expected) => {
  const c: ResultColumn = { label: 'x', get: (i) => values[i], total: true };
  expect(column_total(c, values.length)).toBe(expected);
});
