import { expect, test } from 'vitest';
import type { CalcResult, Review } from '../model/results';
import { compute_badges } from './badges';

const OK = { check: '✓ مكتمل' };
const WARN = { check: '⚠ ناقص' };
const NOTE = { check: 'ℹ ملاحظة' };

test('badges count the warnings of each sheet, of the beams with their parts, and of the review', () => {
  const results = {
    earthworks: { rows: [WARN, OK] },
    footings: [OK, NOTE],
    tie_beams: [WARN],
    columns: [WARN, WARN, OK],
    walls: [],
    slabs: [NOTE],
    stairs: [WARN],
    misc: [OK],
    blocks: [WARN, WARN],
    openings: [WARN, OK, WARN],
    beams: [
      { beam: OK, parts: [WARN, OK] },
      { beam: WARN, parts: [WARN] },
    ],
  } as unknown as CalcResult;
  const review = { errors: 1, warnings: 2 } as Review;
  expect(compute_badges(results, review)).toEqual({
    earth: 1, footings: 0, ties: 1, columns: 2, walls: 0, slabs: 0, stairs: 1, misc: 0, blocks: 2, openings: 2,
    beams: 3, review: 3,
  });
});

test('missing lists count none; without results or review there are no keys', () => {
  expect(compute_badges({} as CalcResult, null)).toEqual({
    earth: 0, footings: 0, ties: 0, columns: 0, walls: 0, slabs: 0, stairs: 0, misc: 0, blocks: 0, openings: 0, beams: 0,
  });
  expect(compute_badges(null, null)).toEqual({});
});
