import { expect, test } from 'vitest';
import { password_too_short } from './password_rule';

test.each([
  ['1234567', true],
  ['12345678', false],
  ['كلمةسر1', true],
  ['كلمةسر12', false],
  // four characters outside the BMP are eight UTF-16 units, still four characters
  ['😀😀😀😀', true],
  ['😀😀😀😀😀😀😀😀', false],
])('%j too short: %s', (password, short) => {
  expect(password_too_short(password)).toBe(short);
});
