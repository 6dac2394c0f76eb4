import { expect, test } from 'vitest';
import { backup_day, backup_stamp, format_timestamp } from './time_texts';

// The tests run in Asia/Kuwait (UTC+3), set in the test configuration.

test.each([
  [new Date(2025, 2, 5, 14, 7), '2025-03-05_1407'],
  [new Date(2025, 11, 31, 23, 59), '2025-12-31_2359'],
  [new Date(2026, 0, 1, 0, 0), '2026-01-01_0000'],
])('backup_stamp(%s) → %s', (date, stamp) => {
  expect(backup_stamp(date)).toBe(stamp);
});

test('the backup day is the local date, not the UTC one', () => {
  // 22:30 UTC on 4 March is already 5 March in Kuwait.
  const late_evening_utc = new Date(Date.UTC(2025, 2, 4, 22, 30));
  expect(backup_day(late_evening_utc)).toBe('2025-03-05');
});

test.each([
  [0, '01/01/1970 03:00'],
  [Date.UTC(2025, 2, 5, 11, 7, 59) / 1000, '05/03/2025 14:07'],
  [Date.UTC(2024, 11, 31, 21, 0) / 1000, '01/01/2025 00:00'],
])('format_timestamp(%d) → %s', (seconds, text) => {
  expect(format_timestamp(seconds)).toBe(text);
});
