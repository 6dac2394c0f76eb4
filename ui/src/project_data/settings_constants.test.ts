import { expect, test } from 'vitest';
import { parse_number } from '../shared/numbers';
import { blocks_per_m2, shown_setting, stored_setting } from './settings_constants';
import { format_number } from '../shared/numbers';

test.each([
  [0.035, true, 3.5],
  [0.05, true, 5],
  [0.033, true, 3.3],
  [0.075, true, 7.5],
  [1e-7, true, 0.00001],
  [0, true, 0],
  [25, false, 25],
  [1e-7, false, 1e-7],
  [null, false, null],
  ['x', true, null],
])('stored %s (per cent: %s) shows %s', (stored, pct, shown) => {
  expect(shown_setting(stored, pct)).toBe(shown);
});

test.each([
  ['7.5', true, 0.075],
  ['٧٫٥', true, 0.075],
  ['3.5', true, 0.035],
  ['', true, 0],
  ['', false, 0],
  ['12', false, 12],
])('typed %j (per cent: %s) stores %s', (typed, pct, stored) => {
  const parsed = parse_number(typed);
  expect(parsed).not.toBe('invalid');
  expect(stored_setting(parsed as number | null, pct)).toBe(stored);
});

test('a typed per-cent figure reads back as typed', () => {
  for (const typed of [3.3, 2.2, 0.1, 7.5, 12.34, 99.99]) {
    expect(shown_setting(stored_setting(typed, true), true)).toBe(typed);
  }
});

test.each([
  [{ length: 0.4, height: 0.2, joint_mm: 10 }, '11.61'],
  [{ length: 0.6, height: 0.2, joint_mm: 3 }, '8.17'],
  [{ length: 0, height: 0.2, joint_mm: 10 }, '0'],
  [{ length: 0.4, height: 0, joint_mm: 10 }, '0'],
])('blocks per m² of %o: %s', (block, shown) => {
  expect(format_number(blocks_per_m2(block), 2)).toBe(shown);
});

