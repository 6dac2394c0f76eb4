/** An account time as day/month/year hours:minutes; "—" when there is none. */
export function format_user_time(text: string | null | undefined): string {
  if (!text) return '—';
  return text.slice(0, 16).replace(/^(\d{4})-(\d{2})-(\d{2})/, '$3/$2/$1');
}
