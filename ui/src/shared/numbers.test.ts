import { describe, expect, test } from 'vitest';
import { format_number, normalize_digits, parse_number, plain_number_text } from './numbers';

describe('normalize_digits', () => {
  test.each([
    ['٠١٢٣٤٥٦٧٨٩', '0123456789'],
    ['۰۱۲۳۴۵۶۷۸۹', '0123456789'],
    ['٣٫٥', '3.5'],
    ['1,5', '1.5'],
    ['1٬250', '1250'],
    ['  ١٢ ', '12'],
    ['\u00a0٧\u2003', '7'],
    ['abc', 'abc'],
  ])('%j → %j', (text, normal) => {
    expect(normalize_digits(text)).toBe(normal);
  });
});

describe('parse_number', () => {
  test.each<[string, number | null | 'invalid']>([
    ['', null],
    ['   ', null],
    ['٣٫٥', 3.5],
    ['۱۲', 12],
    ['1,5', 1.5],
    ['1٬250', 1250],
    ['.5', 0.5],
    ['-.5', -0.5],
    ['5.', 5],
    ['-12', -12],
    ['0.2', 0.2],
    ['1,000', 1], // the comma is a decimal point
    ['-', 'invalid'],
    ['.', 'invalid'],
    ['+2', 'invalid'],
    ['1e3', 'invalid'],
    ['1 000', 'invalid'],
    ['1.2.3', 'invalid'],
    ['5.x', 'invalid'],
    ['--1', 'invalid'],
    ['9'.repeat(400), 'invalid'],
  ])('%j → %j', (text, value) => {
    expect(parse_number(text)).toBe(value);
  });
});

describe('plain_number_text', () => {
  test.each([
    [0.2, '0.2'],
    [12, '12'],
    [1.25, '1.25'],
    [-3, '-3'],
    [1e21, '1000000000000000000000'],
    [1.5e-7, '0.00000015'],
    [-1.23e-10, '-0.000000000123'],
    [1.2345e22, '12345000000000000000000'],
  ])('%d → %j', (value, text) => {
    expect(plain_number_text(value)).toBe(text);
  });

  test.each([1e21, 1.5e-7, 123456789e-20, -9.87e25, 2 ** -30])('%d reads back unchanged', (value) => {
    expect(parse_number(plain_number_text(value))).toBe(value);
  });
});

describe('format_number', () => {
  test.each<[unknown, number | undefined, string]>([
    [null, undefined, '—'],
    [undefined, undefined, '—'],
    [Number.NaN, undefined, '—'],
    [Number.POSITIVE_INFINITY, undefined, '—'],
    ['12', undefined, '—'],
    [0, undefined, '0'],
    [-0, 2, '0'],
    [1234567.891, undefined, '1,234,567.891'],
    [2.5, 0, '3'],
    [-2.5, 0, '-3'],
    [0.0004, undefined, '0'],
    [-0.0004, undefined, '-0'],
    [1.5, 3, '1.5'],
    [0.05 * 100, 1, '5'],
    [12.3456, 2, '12.35'],
  ])('format_number(%j, %j) → %j', (value, decimals, text) => {
    expect(format_number(value, decimals)).toBe(text);
  });
});
