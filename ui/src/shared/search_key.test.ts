import { expect, test } from 'vitest';
import { search_key } from './search_key';

test.each([
  ['إشبيلية', 'اشبيليه'],
  ['أحمد', 'احمد'],
  ['آمنة', 'امنه'],
  ['مصطفى', 'مصطفي'],
  ['عبد الله', 'عبدالله'],
  [' K 300\t', 'k300'],
])('%j → %j', (text, key) => {
  expect(search_key(text)).toBe(key);
});

test('a bare-alef search matches the hamza spelling', () => {
  expect(search_key('إشبيلية').includes(search_key('اشبيلية'))).toBe(true);
  expect(search_key('عبدالله المبارك').includes(search_key('عبد الله'))).toBe(true);
});
