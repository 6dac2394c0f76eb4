import { expect, test } from 'vitest';
import { error_text } from './error_text';

test.each<[unknown, string]>([
  ['يجب تسجيل الدخول أولاً', 'يجب تسجيل الدخول أولاً'],
  [new Error('boom'), 'boom'],
  [new TypeError('Failed to fetch'), 'Failed to fetch'],
  [{ message: 'from another realm' }, 'from another realm'],
  [{ code: 7 }, '{"code":7}'],
  [42, '42'],
  [null, 'null'],
  [undefined, 'undefined'],
])('error_text(%j) → %j', (error, text) => {
  expect(error_text(error)).toBe(text);
});
