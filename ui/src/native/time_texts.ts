const two = (n: number) => String(n).padStart(2, '0');
const year = (d: Date) => String(d.getFullYear()).padStart(4, '0');

/** Local time as YYYY-MM-DD_HHMM; its first ten characters are the day. */
export function backup_stamp(now: Date = new Date()): string {
  return `${year(now)}-${two(now.getMonth() + 1)}-${two(now.getDate())}_${two(now.getHours())}${two(now.getMinutes())}`;
}

export function backup_day(now: Date = new Date()): string {
  return backup_stamp(now).slice(0, 10);
}

/** Unix seconds as local DD/MM/YYYY HH:MM. */
export function format_timestamp(seconds: number): string {
  const d = new Date(seconds * 1000);
  return `${two(d.getDate())}/${two(d.getMonth() + 1)}/${year(d)} ${two(d.getHours())}:${two(d.getMinutes())}`;
}
