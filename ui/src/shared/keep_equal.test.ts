import { describe, expect, test } from 'vitest';
import { keep_equal } from './keep_equal';

const table = { kind: 'COL', cells: [['MARK', 'SIZE'], ['C1', '30x60']] };
const issue = { table: 0, row: 1, col: 1, message: 'غير مفهوم' };

describe('keep_equal', () => {
  // [name, old, next, whether the whole old value comes back]
  test.each<[string, unknown, unknown, boolean]>([
    ['equal numbers', 3, 3, true],
    ['equal texts', 'أ', 'أ', true],
    ['null and null', null, null, true],
    ['a deep copy', { tables: [table], fatal: null }, structuredClone({ tables: [table], fatal: null }), true],
    ['a changed number', { n: 1 }, { n: 2 }, false],
    ['a key more', { a: 1 }, { a: 1, b: 2 }, false],
    ['a key less', { a: 1, b: 2 }, { a: 1 }, false],
    ['a key renamed, same count', { a: 1 }, { b: 1 }, false],
    ['an element more', [1, 2], [1, 2, 3], false],
    ['an element less', [1, 2, 3], [1, 2], false],
    ['an array for an object', { 0: 'a' }, ['a'], false],
    ['an object for null', null, {}, false],
    ['a number for its text', 1, '1', false],
    ['an empty array for an empty object', [], {}, false],
  ])('%s', (_, old, next, whole) => {
    const kept = keep_equal(old, next);
    expect(kept).toStrictEqual(next);
    expect(kept === old).toBe(whole);
  });

  test('the unchanged parts of a changed reply are the old objects; the changed ones are new', () => {
    const old = { tables: [table, { ...structuredClone(table), kind: 'FTG' }], cell_issues: [issue], errors: 1 };
    const next = structuredClone(old);
    next.tables[1].cells[1][1] = '40x60';
    next.errors = 2;

    const kept = keep_equal(old, next);
    expect(kept).toStrictEqual(next);
    expect(kept).not.toBe(old);
    expect(kept.tables).not.toBe(old.tables);
    expect(kept.tables[0]).toBe(old.tables[0]);
    expect(kept.tables[1]).not.toBe(old.tables[1]);
    expect(kept.tables[1].cells[0]).toBe(old.tables[1].cells[0]);
    expect(kept.cell_issues).toBe(old.cell_issues);
  });

  test('an element moved to another place is not matched there', () => {
    const [a, b] = [{ id: 'a' }, { id: 'b' }];
    const kept = keep_equal([a, b], [{ id: 'b' }, { id: 'a' }]);
    expect(kept).toStrictEqual([b, a]);
    expect(kept[0]).not.toBe(b);
  });

  test('nothing of old is changed', () => {
    const old = { list: [1, 2], inner: { x: 'x' } };
    const before = structuredClone(old);
    keep_equal(old, { list: [1, 3], inner: { x: 'y' }, more: true });
    expect(old).toStrictEqual(before);
  });
});
