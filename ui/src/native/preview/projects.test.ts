import { afterEach, describe, expect, test, vi } from 'vitest';
import * as projects from './projects';
import { PreviewDefaults } from './preview_defaults';

const STORE_KEY = 'zt-preview-store';

afterEach(() => {
  vi.useRealTimers();
});

test('a new project has the default settings, one floor row per default floor and the backfill switches', () => {
  const id = projects.new_project('  فيلا  ');
  const project = projects.load_project(id);
  expect(project.info.name).toBe('فيلا');
  expect(project.settings).toEqual(PreviewDefaults);
  expect(project.info.floor_data.map((f) => f.floor)).toEqual(PreviewDefaults.floors);
  expect(project.info.floor_data[0]).toEqual({ floor: 'رقاب الأعمدة', area: null, height: null, note: '' });
  expect(project.backfill).toMatchObject({ deduct_raft: false, deduct_manual: true, manual: [] });
  expect(project).not.toHaveProperty('slabs');
});

test.each(['', '   '])('a blank name %j is refused', (name) => {
  expect(() => projects.new_project(name)).toThrow('اكتب اسم المشروع');
  expect(projects.list_projects()).toEqual([]);
});

test('the list is newest first, then the higher id first', () => {
  vi.useFakeTimers();
  vi.setSystemTime(new Date(2025, 0, 1, 10, 0, 0));
  const first = projects.new_project('أ');
  const second = projects.new_project('ب');
  vi.setSystemTime(new Date(2025, 0, 1, 9, 0, 0));
  const older = projects.new_project('ج');
  expect(projects.list_projects().map((m) => m.id)).toEqual([second, first, older]);
});

test('saving keeps the creation time and renames the row', () => {
  vi.useFakeTimers();
  vi.setSystemTime(new Date(2025, 0, 1, 10, 0, 0));
  const id = projects.new_project('قديم');
  const created = projects.list_projects()[0].created_at;
  vi.setSystemTime(new Date(2025, 0, 2, 10, 0, 0));
  const project = projects.load_project(id);
  projects.save_project(id, { ...project, info: { ...project.info, name: ' ', client: 'العميل' } });
  expect(projects.list_projects()[0]).toMatchObject({
    id,
    name: 'مشروع بدون اسم',
    client: 'العميل',
    created_at: created,
    updated_at: created + 86400,
  });
});

describe('an unknown id', () => {
  test.each([
    ['load', () => projects.load_project(7)],
    ['save', () => projects.save_project(7, projects.preview_new_project('x'))],
    ['duplicate', () => projects.duplicate_project(7, 'x')],
  ])('%s fails with the core text', (_name, run) => {
    expect(run).toThrow('المشروع رقم 7 غير موجود');
  });

  test('delete does nothing', () => {
    const id = projects.new_project('باق');
    projects.delete_project(id + 1);
    expect(projects.list_projects()).toHaveLength(1);
    projects.delete_project(id);
    expect(projects.list_projects()).toHaveLength(0);
  });
});

test('settings stored before a key existed take its default on loading', () => {
  const id = projects.new_project('قديم');
  const store = JSON.parse(window.localStorage.getItem(STORE_KEY)!);
  const settings = store.items[0].project.settings;
  delete settings.stair_rise;
  delete settings.blocks;
  settings.cov_f = 60;
  window.localStorage.setItem(STORE_KEY, JSON.stringify(store));
  const loaded = projects.load_project(id).settings;
  expect(loaded.stair_rise).toBe(0.16);
  expect(loaded.blocks).toHaveLength(7);
  expect(loaded.cov_f).toBe(60);
});

test('a copy is independent of its source and carries the trimmed name', () => {
  const id = projects.new_project('الأصل');
  const copy = projects.duplicate_project(id, '  نسخة ');
  expect(copy).not.toBe(id);
  const copied = projects.load_project(copy);
  expect(copied.info.name).toBe('نسخة');
  copied.settings.floors.push('إضافي');
  projects.save_project(copy, copied);
  expect(projects.load_project(id).settings.floors).toHaveLength(9);
  expect(projects.load_project(id).info.name).toBe('الأصل');
});

test('unreadable storage counts as empty, and the next write starts afresh', () => {
  window.localStorage.setItem(STORE_KEY, 'not json');
  expect(projects.list_projects()).toEqual([]);
  expect(projects.new_project('أول')).toBe(1);
});
