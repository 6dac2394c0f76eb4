import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, test } from 'vitest';
import type { FloorData } from './project';
import { rebuild_floor_data, used_floors } from './floors';

interface Case {
  name: string;
  floors: string[];
  before: FloorData[];
  after: FloorData[];
}

// The same table runs against the core's rule in its own tests.
const fixture: { cases: Case[] } = JSON.parse(
  readFileSync(path.join(path.dirname(fileURLToPath(import.meta.url)), '../../../tests/fixtures/floor_rows.json'), 'utf8'),
);

describe('floor rows follow the floor list as the core rebuilds them', () => {
  test.each(fixture.cases.map((c) => [c.name, c] as const))('%s', (_, c) => {
    expect(rebuild_floor_data(c.floors, c.before)).toEqual(c.after);
  });

});

test('a used floor has an area or a height above 0', () => {
  const rows: FloorData[] = [
    { floor: 'a', area: 10, height: null, note: '' },
    { floor: 'b', area: null, height: 3, note: '' },
    { floor: 'c', area: 0, height: 0, note: '' },
    { floor: 'd', area: null, height: null, note: '' },
    { floor: 'e', area: -5, height: null, note: '' },
  ];
  expect(used_floors({ floor_data: rows }).map((f) => f.floor)).toEqual(['a', 'b']);
  expect(used_floors(undefined)).toEqual([]);
});
