import { describe, expect, test } from 'vitest';
import type { ProjectMeta } from '../model/records';
import type { StepState, StepStatus } from '../model/step_statuses';
import { floors_text, location_text } from './dashboard_texts';
import { greeting, home_line, next_step } from './home_texts';
import { search_projects } from './project_search';
import { tile_line } from './tile_line';

const statuses = (...states: StepState[]): StepStatus[] =>
  states.map((state, i) => ({ n: i + 1, state, text: '', go: 'info', goLabel: '' }));

describe('home', () => {
  test.each([
    [0, 'صباح الخير'],
    [11, 'صباح الخير'],
    [12, 'مساء الخير'],
    [23, 'مساء الخير'],
  ])('at %i o\'clock the greeting is %s', (hour, text) => {
    expect(greeting(new Date(2025, 2, 5, hour, 59))).toBe(text);
  });

  test.each([
    ['no project: step 1', null, 1],
    ['the first todo', statuses('done', 'done', 'opt', 'todo', 'soon', 'opt', 'todo'), 4],
    ['a warn before a todo', statuses('done', 'done', 'opt', 'warn', 'soon', 'opt', 'todo'), 4],
    ['step 1 itself', statuses('todo', 'done', 'opt', 'warn', 'soon', 'opt', 'opt'), 1],
    ['none left', statuses('done', 'done', 'opt', 'done', 'soon', 'opt', 'done'), null],
  ])('next step: %s', (_, given, expected) => {
    expect(next_step(given)).toBe(expected);
  });

  test.each([
    [
      'without a project',
      null,
      null,
      'الحصر في 7 خطوات متتالية. ابدأ بالخطوة 1: أنشئ مشروعاً جديداً أو افتح مشروعاً من القائمة.',
    ],
    [
      'with a next step',
      'Villa',
      statuses('done', 'done', 'opt', 'todo', 'soon', 'opt', 'todo'),
      'مشروع «Villa»: أكملت 2 من 7 خطوات — التالي: الخطوة 4 «حصر الهيكل الإنشائي».',
    ],
    [
      'all required done',
      'مشروع بدون اسم',
      statuses('done', 'done', 'opt', 'done', 'soon', 'opt', 'done'),
      'مشروع «مشروع بدون اسم»: كل الخطوات المطلوبة مكتملة ✓ — راجع التقارير وصدّرها.',
    ],
  ])('the line %s', (_, name, given, line) => {
    expect(home_line(name, given)).toBe(line);
  });
});

describe('dashboard', () => {
  test.each([
    [{ area: 'حولي', block: 'N06', plot_no: '', street: ' ' }, 'حولي — قطعة N06'],
    [{ area: 'الشامية', block: '3', plot_no: '142', street: '12' }, 'الشامية — قطعة 3 — قسيمة 142 — شارع 12'],
    [{ plot_no: '42' }, 'قسيمة 42'],
    [{ area: '  ', block: '' }, '—'],
  ])('location of %o', (info, text) => {
    expect(location_text(info)).toBe(text);
  });

  test.each([
    [[{ floor: 'الأرضي', area: 200, height: null, note: '' }, { floor: 'الأول', area: null, height: 3.2, note: '' }], 'الأرضي، الأول'],
    [[{ floor: 'السرداب', area: 0, height: 0, note: '' }, { floor: 'الأرضي', area: null, height: null, note: '' }], '—'],
    [[], '—'],
  ])('floors line %#', (floor_data, text) => {
    expect(floors_text({ floor_data })).toBe(text);
  });
});

test.each([
  [5, 2, '2 تنبيه'],
  [0, 1, '1 تنبيه'],
  [3, 0, 'بند'],
  [0, 0, 'لا توجد بنود'],
])('a tile with %i rows and %i warnings reads %s', (rows, warnings, line) => {
  expect(tile_line(rows, warnings)).toBe(line);
});

describe('search', () => {
  const meta = (id: number, name: string, client: string, plot_no: string): ProjectMeta => ({
    id, name, client, plot_no, created_at: 0, updated_at: 0,
  });
  const list = [meta(1, 'Villa', 'Ahmad', '142'), meta(2, 'برج', 'شركة', '7'), meta(3, 'villa 2', '', '')];
  const ids = (search: string) => search_projects(list, search).map((p) => p.id);

  test.each([
    ['42', [1]],
    [' Villa ', [1]],
    ['villa', [3]],
    ['شركة', [2]],
    ['   ', [1, 2, 3]],
    ['', [1, 2, 3]],
    ['zzz', []],
  ])('%j finds %j', (search, expected) => {
    expect(ids(search)).toEqual(expected);
  });
});
