// Reading and replacing a value inside a row record by its dotted key
// ("bot_l.dia", "extras.top1.length"), without changing the record given.

type Rec = Record<string, unknown>;

const is_record = (value: unknown): value is Rec =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

/** The value at the dotted key; undefined as soon as a step is not a record. */
export function get_path(row: unknown, key: string): unknown {
  let at: unknown = row;
  for (const step of key.split('.')) {
    if (!is_record(at)) return undefined;
    at = at[step];
  }
  return at;
}

/**
 * A copy of the row with the value at the dotted key replaced. Every record on
 * the way is copied; a missing or non-record step becomes a new record holding
 * only what this key puts there.
 */
export function set_path<T>(row: T, key: string, value: unknown): T {
  const steps = key.split('.');
  const put = (at: unknown, i: number): Rec => {
    const copy: Rec = is_record(at) ? { ...at } : {};
    copy[steps[i]] = i === steps.length - 1 ? value : put(copy[steps[i]], i + 1);
    return copy;
  };
  return put(row, 0) as T;
}
