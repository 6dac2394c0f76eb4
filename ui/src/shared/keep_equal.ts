// Structural sharing for JSON replies: a new reply that repeats the last one
// keeps the old objects, so memoised views of the unchanged parts skip their
// render (a key press must not redraw 200 schedule tables).

const is_plain_object = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && Object.getPrototypeOf(value) === Object.prototype;

/**
 * `next`, with every part that is equal to the same place in `old` replaced
 * by that part of `old`; `old` itself when the two are equal throughout.
 * For JSON values: arrays by position, plain objects by key.
 */
export function keep_equal<T>(old: unknown, next: T): T {
  if (Object.is(old, next)) return old as T;
  if (Array.isArray(old) && Array.isArray(next)) {
    let same = old.length === next.length;
    const kept = (next as unknown[]).map((item, i) => {
      const part = keep_equal(old[i], item);
      if (part !== old[i]) same = false;
      return part;
    });
    return (same ? old : kept) as T;
  }
  if (is_plain_object(old) && is_plain_object(next)) {
    const keys = Object.keys(next);
    let same = keys.length === Object.keys(old).length;
    const kept: Record<string, unknown> = {};
    for (const key of keys) {
      const part = Object.hasOwn(old, key) ? keep_equal(old[key], next[key]) : next[key];
      if (!Object.hasOwn(old, key) || part !== old[key]) same = false;
      kept[key] = part;
    }
    return (same ? old : kept) as T;
  }
  return next;
}
