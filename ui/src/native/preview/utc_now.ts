/** Preview account times: UTC as YYYY-MM-DD HH:MM. */
export function utc_now_text(now: Date = new Date()): string {
  return now.toISOString().slice(0, 16).replace('T', ' ');
}

export function unix_now(): number {
  return Math.floor(Date.now() / 1000);
}
