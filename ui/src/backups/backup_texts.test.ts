import { expect, test } from 'vitest';
import { format_user_time } from '../shared/user_time';
import { format_backup_time, format_size } from './backup_texts';

// The tests run in Asia/Kuwait (UTC+3, no summer time): see vite.config.ts.
test('the zone is pinned', () => {
  expect(new Date(0).getTimezoneOffset()).toBe(-180);
});

test.each([
  [0, '1 KB'],
  [500, '1 KB'],
  [1536, '2 KB'],
  [1_048_576, '1024 KB'],
  [1_048_577, '1.0 MB'],
  [1_572_864, '1.5 MB'],
  [10_485_760, '10.0 MB'],
])('%i bytes show %s', (bytes, text) => {
  expect(format_size(bytes)).toBe(text);
});

test.each([
  [Date.UTC(2025, 2, 4, 21, 7) / 1000, '05/03/2025, 00:07'],
  [Date.UTC(2025, 2, 5, 11, 7) / 1000, '05/03/2025, 14:07'],
  [Date.UTC(2025, 11, 31, 20, 59) / 1000, '31/12/2025, 23:59'],
  [0, '01/01/1970, 03:00'],
])('backup time %i shows %s', (seconds, text) => {
  expect(format_backup_time(seconds)).toBe(text);
});

test.each([
  ['2025-03-05 14:07:33', '05/03/2025 14:07'],
  ['2025-03-05 00:07:00', '05/03/2025 00:07'],
  ['', '—'],
  [null, '—'],
  ['yesterday', 'yesterday'],
])('account time %j shows %j', (text, shown) => {
  expect(format_user_time(text)).toBe(shown);
});
