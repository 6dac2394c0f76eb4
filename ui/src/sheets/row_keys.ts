// Each row record gets a key of its own the first time a grid draws it, so
// that React tells rows apart by identity, not by position: deleting a row
// does not redraw the rows after it. A row replaced by its edited copy passes
// its key on, so the row being typed in keeps its fields and focus.
const keys = new WeakMap<object, number>();
let next_key = 1;

export function row_key(row: object): number {
  let key = keys.get(row);
  if (key === undefined) {
    key = next_key++;
    keys.set(row, key);
  }
  return key;
}

export function carry_row_key(from: unknown, to: object) {
  if (typeof from === 'object' && from !== null && from !== to) keys.set(to, row_key(from));
}

/**
 * React keys for a list of rows: each row's own key, and a distinct one for a
 * record that appears in the list more than once.
 */
export function row_keys(rows: readonly object[]): string[] {
  const seen = new Map<number, number>();
  return rows.map((row) => {
    const key = typeof row === 'object' && row !== null ? row_key(row) : 0;
    const times = seen.get(key) ?? 0;
    seen.set(key, times + 1);
    return times === 0 ? String(key) : `${key}.${times}`;
  });
}
