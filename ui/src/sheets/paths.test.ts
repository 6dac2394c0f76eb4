import { expect, test } from 'vitest';
import { get_path, set_path } from './paths';

test.each<[string, unknown, string, unknown]>([
  ['a top-level key', { count: 3 }, 'count', 3],
  ['a nested key', { bot_l: { dia: 12 } }, 'bot_l.dia', 12],
  ['three steps', { extras: { top1: { length: 2.5 } } }, 'extras.top1.length', 2.5],
  ['a missing step', { mark: 'F1' }, 'bot_l.dia', undefined],
  ['a null step', { bot_l: null }, 'bot_l.dia', undefined],
  ['a number step', { bot_l: 5 }, 'bot_l.dia', undefined],
  ['a list step', { bot_l: [12] }, 'bot_l.0', undefined],
  ['a null value itself', { count: null }, 'count', null],
  ['a row that is not a record', null, 'count', undefined],
])('get_path: %s', (_name, row, key, expected) => {
  expect(get_path(row, key)).toBe(expected);
});

test.each<[string, object, string, unknown, object]>([
  ['a top-level key', { mark: 'F1', count: 1 }, 'count', 4, { mark: 'F1', count: 4 }],
  ['a missing step gets only this key', { mark: '' }, 'bot_l.dia', 12, { mark: '', bot_l: { dia: 12 } }],
  ['an existing step keeps its other keys', { bot_l: { dia: 12, spacing: 150 } }, 'bot_l.dia', 16, { bot_l: { dia: 16, spacing: 150 } }],
  ['a null step becomes a record', { bot_l: null }, 'bot_l.dia', 10, { bot_l: { dia: 10 } }],
  ['a number step becomes a record', { bot_l: 7 }, 'bot_l.spacing', 200, { bot_l: { spacing: 200 } }],
  ['a list step becomes a record', { extras: [] }, 'extras.top1.n', 2, { extras: { top1: { n: 2 } } }],
  ['two missing steps', {}, 'extras.bot1.length', null, { extras: { bot1: { length: null } } }],
])('set_path: %s', (_name, row, key, value, expected) => {
  const before = structuredClone(row);
  const next = set_path(row, key, value);
  expect(next).toEqual(expected);
  expect(row).toEqual(before);
  expect(next).not.toBe(row);
});

test('set_path copies every record on the way and passes the others on', () => {
  const row = { top: { n: 2 }, extras: { top1: { n: 1, dia: 12 }, bot1: { n: 3 } } };
  const next = set_path(row, 'extras.top1.dia', 16);
  expect(next.extras).not.toBe(row.extras);
  expect(next.extras.top1).not.toBe(row.extras.top1);
  expect(next.extras.bot1).toBe(row.extras.bot1);
  expect(next.top).toBe(row.top);
  expect(row.extras.top1.dia).toBe(12);
});
