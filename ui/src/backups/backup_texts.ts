const MIB = 1_048_576;

/** MB with one decimal above one MiB; else whole KB, at least 1. */
export function format_size(bytes: number): string {
  if (bytes > MIB) return `${(bytes / MIB).toFixed(1)} MB`;
  return `${Math.max(1, Math.round(bytes / 1024))} KB`;
}

// h23: midnight is 00:07, where some engines' hour12: false would give 24:07.
const backup_time = new Intl.DateTimeFormat('en-GB', {
  day: '2-digit',
  month: '2-digit',
  year: 'numeric',
  hour: '2-digit',
  minute: '2-digit',
  hourCycle: 'h23',
});

/** Unix seconds as the local en-GB date and time: 05/03/2025, 14:07. */
export const format_backup_time = (seconds: number) => backup_time.format(new Date(seconds * 1000));

export const BackupKindLabels: Record<string, string> = {
  manual: 'يدوية',
  auto: 'تلقائية',
  before_restore: 'قبل الاسترجاع',
};
