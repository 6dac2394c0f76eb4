// Browser storage of the preview. Unreadable values count as empty and failed
// writes are dropped: the preview must never stop on its storage.

export function read_stored<T>(key: string, empty: () => T, fits: (value: unknown) => boolean): T {
  try {
    const text = window.localStorage.getItem(key);
    if (text === null) return empty();
    const value: unknown = JSON.parse(text);
    return fits(value) ? (value as T) : empty();
  } catch {
    return empty();
  }
}

export function write_stored(key: string, value: unknown): void {
  try {
    window.localStorage.setItem(key, JSON.stringify(value));
  } catch {
    // ignored on purpose
  }
}

export const is_object = (v: unknown): v is Record<string, unknown> =>
  typeof v === 'object' && v !== null && !Array.isArray(v);
