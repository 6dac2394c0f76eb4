import { describe, expect, test } from 'vitest';
import { type FlowItem, paginate } from './paginate';

const block = (height: number, extra: Partial<FlowItem> = {}): FlowItem => ({ kind: 'block', height, ...extra }) as FlowItem;
const heading = (height: number) => block(height, { keep_with_next: true });
const table = (head: number, rows: number[], foot = 0, extra: Partial<FlowItem> = {}): FlowItem =>
  ({ kind: 'table', head, rows, foot, ...extra }) as FlowItem;

/** Heights on each sheet, from the items and pieces placed. */
function heights(items: FlowItem[], sheets: ReturnType<typeof paginate>) {
  return sheets.map((pieces) =>
    pieces.reduce((sum, p) => {
      const item = items[p.item];
      if (item.kind === 'block') return sum + item.height;
      const rows = item.rows.slice(p.from, p.to).reduce((a, b) => a + b, 0);
      return sum + item.head + rows + (p.foot ? item.foot : 0);
    }, 0),
  );
}

describe('pagination on given heights', () => {
  test.each([
    {
      name: 'rows that fit stay together, the foot with them',
      items: [block(40), table(10, [10, 10, 10], 10)],
      sheets: [[{ item: 0 }, { item: 1, from: 0, to: 3, foot: true }]],
    },
    {
      name: 'a row that would cross the foot moves to the next sheet under a repeated head',
      items: [block(60), table(10, [10, 10, 10, 10])],
      sheets: [
        [{ item: 0 }, { item: 1, from: 0, to: 3, foot: false }],
        [{ item: 1, from: 3, to: 4, foot: true }],
      ],
    },
    {
      name: 'the last row never leaves its foot behind',
      items: [table(10, [30, 30, 25], 10)],
      sheets: [[{ item: 0, from: 0, to: 2, foot: false }], [{ item: 0, from: 2, to: 3, foot: true }]],
    },
    {
      name: 'a heading that would end a sheet goes over with its table\'s head and first row',
      items: [block(75), heading(10), table(10, [10, 10])],
      sheets: [[{ item: 0 }], [{ item: 1 }, { item: 2, from: 0, to: 2, foot: true }]],
    },
    {
      name: 'headings chained before a block all go over with it',
      items: [block(70), heading(8), heading(8), block(20)],
      sheets: [[{ item: 0 }], [{ item: 1 }, { item: 2 }, { item: 3 }]],
    },
    {
      name: 'a break before starts a new sheet, but never an empty one',
      items: [block(10, { break_before: true }), block(10), table(5, [5], 0, { break_before: true })],
      sheets: [[{ item: 0 }, { item: 1 }], [{ item: 2, from: 0, to: 1, foot: true }]],
    },
    {
      name: 'a table without rows keeps its head with its foot',
      items: [block(85), table(10, [], 10)],
      sheets: [[{ item: 0 }], [{ item: 1, from: 0, to: 0, foot: true }]],
    },
    {
      name: 'a row taller than a sheet stands alone rather than stalling',
      items: [table(10, [150, 10])],
      sheets: [[{ item: 0, from: 0, to: 1, foot: false }], [{ item: 0, from: 1, to: 2, foot: true }]],
    },
  ])('$name', ({ items, sheets }) => {
    expect(paginate(items, 100)).toEqual(sheets);
  });

  test('a long table: no sheet overflows, every row printed once, in order, each sheet under a head', () => {
    const rows = Array.from({ length: 500 }, (_, i) => 7 + (i % 5) * 3);
    const items = [block(30), heading(12), table(14, rows, 9), heading(12), block(40)];
    const sheets = paginate(items, 268);
    expect(Math.max(...heights(items, sheets))).toBeLessThanOrEqual(268);
    const printed = sheets.flat().filter((p) => p.item === 2);
    expect(printed[0].from).toBe(0);
    printed.slice(1).forEach((p, k) => expect(p.from).toBe(printed[k].to));
    expect(printed.at(-1)).toMatchObject({ to: 500, foot: true });
    // every continuation begins its sheet, under its own head
    printed.slice(1).forEach((p) => expect(sheets.find((s) => s.includes(p))![0]).toBe(p));
    // no sheet ends with a heading
    for (const s of sheets) expect([1, 3]).not.toContain(s.at(-1)!.item);
  });
});
