import { fireEvent, render, screen, within } from '@testing-library/react';
import { describe, expect, test } from 'vitest';
import { useState } from 'react';
import type { Project } from '../model/project';
import type { CoverRef } from '../model/results';
import { preview_new_project } from '../native/preview/projects';
import { SettingsScreen } from './SettingsScreen';

/** The screen over a project held the way the root holds it: every change is a new value. */
function Held({ start, refs, seen }: { start: Project; refs: CoverRef[] | null; seen: Project[] }) {
  const [project, set_project] = useState(start);
  return (
    <SettingsScreen
      project={project}
      refs={refs}
      onChange={(next) => {
        seen.push(next);
        set_project(next);
      }}
    />
  );
}

function show(start: Project = preview_new_project('Villa'), refs: CoverRef[] | null = null) {
  const seen: Project[] = [];
  const view = render(<Held start={start} refs={refs} seen={seen} />);
  const last = () => seen[seen.length - 1];
  return { seen, last, view, start };
}

const field = (label: string) => screen.getByLabelText(label) as HTMLInputElement;
const type = (label: string, text: string) => fireEvent.change(field(label), { target: { value: text } });

describe('per-cent rows', () => {
  test('show the fraction × 100 and store the typed figure ÷ 100', () => {
    const start = preview_new_project('Villa');
    const { last } = show({ ...start, settings: { ...start.settings, wst_s: 0.035, wst_c: 0.033 } });
    expect(field('نسبة هالك الحديد').value).toBe('3.5');
    expect(field('نسبة هالك الخرسانة').value).toBe('3.3');

    type('نسبة هالك الحديد', '٧٫٥');
    expect(last().settings.wst_s).toBe(0.075);
    expect(field('نسبة هالك الحديد').value).toBe('٧٫٥');

    type('نسبة هالك الخرسانة', '3.3');
    expect(last().settings.wst_c).toBe(0.033);
    expect(field('نسبة هالك الخرسانة').value).toBe('3.3');
  });

  test('a cleared setting stores 0 and shows it; a tiny one never shows in exponent form', () => {
    const start = preview_new_project('Villa');
    const { last } = show({ ...start, settings: { ...start.settings, bl_t: 1e-7 } });
    expect(field('سُمك فرشة النظافة').value).toBe('0.0000001');
    type('سعة الدرب (الشاحنة)', '');
    expect(last().settings.truck).toBe(0);
    expect(field('سعة الدرب (الشاحنة)').value).toBe('0');
  });
});

test('the code cell follows the typed value; the warning bar follows the review', () => {
  const start = preview_new_project('Villa');
  const refs: CoverRef[] = [
    { field: 'cov_c', value: 25, min: 40, unit: 'mm', code_ref: 'ACI 318-19 §20.5.1.3', why: 'معرض للتربة' },
  ];
  show({ ...start, settings: { ...start.settings, cov_c: 25 } }, refs);
  const row = () => field('غطاء الأعمدة').closest('tr')!;
  expect(screen.getByText(/بعض الأغطية أقل من الحد الأدنى في ACI 318-19/)).toBeTruthy();
  expect(row().className).toBe('below-code');
  expect(row().textContent).toContain('⚠ أقل من الكود — الحد الأدنى 40 mm');
  expect(within(row()).getByTitle('ACI 318-19 §20.5.1.3 — معرض للتربة')).toBeTruthy();

  type('غطاء الأعمدة', '40');
  expect(row().textContent).toContain('✓ الحد الأدنى 40 mm');
  expect(row().className).toBe('');
  // still the latest review's figure until the next one arrives
  expect(screen.getByText(/بعض الأغطية أقل من الحد الأدنى/)).toBeTruthy();
});

test('a floor-list change rebuilds the floor rows in the same change', () => {
  const start = preview_new_project('Villa');
  const first = start.settings.floors[0];
  const rows = start.info.floor_data.map((r) => (r.floor === first ? { ...r, area: 200, height: 3.5 } : r));
  const { last, seen } = show({ ...start, info: { ...start.info, floor_data: rows } });

  fireEvent.click(screen.getByRole('button', { name: '+ دور' }));
  fireEvent.click(screen.getByRole('button', { name: '+ دور' }));
  expect(last().settings.floors.slice(-2)).toEqual(['دور جديد', 'دور جديد']);
  expect(last().info.floor_data.filter((r) => r.floor === 'دور جديد')).toHaveLength(2);

  type('اسم الدور 2', '   ');
  expect(last().settings.floors[1]).toBe('   ');
  expect(last().info.floor_data[1]).toEqual({ floor: '   ', area: null, height: null, note: '' });
  expect(last().info.floor_data).toHaveLength(last().settings.floors.length);
  expect(last().info.floor_data[0]).toEqual({ floor: first, area: 200, height: 3.5, note: '' });

  type('اسم الدور 1', 'أرضي جديد');
  expect(last().info.floor_data[0]).toEqual({ floor: 'أرضي جديد', area: null, height: null, note: '' });
  expect(seen.every((p) => p.info.floor_data.length === p.settings.floors.length)).toBe(true);
});

test('grade and cement keep a stored value missing from the lists', () => {
  const start = preview_new_project('Villa');
  const elem_grade = start.settings.elem_grade.map((g, i) => (i === 0 ? { ...g, grade: 'K999' } : g));
  const { last } = show({ ...start, settings: { ...start.settings, elem_grade } });
  const element = elem_grade[0].element;
  const grade = field(`الرتبة: ${element}`) as unknown as HTMLSelectElement;
  expect(grade.value).toBe('K999');
  expect([...grade.options].map((o) => o.value)).toEqual([...start.settings.lists.grades, 'K999']);
  fireEvent.change(grade, { target: { value: 'K300' } });
  expect(last().settings.elem_grade[0].grade).toBe('K300');
  expect(last().settings.elem_grade.slice(1)).toEqual(elem_grade.slice(1));
});

test('block types: pieces per m², and the add button only below ten types', () => {
  const start = preview_new_project('Villa');
  const defaults = start.settings.blocks;
  const blocks = Array.from({ length: 9 }, (_, i) => ({ ...defaults[i % defaults.length], name: `T${i + 1}` }));
  const { last } = show({ ...start, settings: { ...start.settings, blocks } });
  fireEvent.click(screen.getByRole('button', { name: '+ نوع طابوق' }));
  expect(last().settings.blocks).toHaveLength(10);
  expect(last().settings.blocks[9]).toMatchObject({ name: 'نوع جديد', family: 'أسود', length: 0.4, joint_mm: 10 });
  expect(field('نوع الطابوق 10').closest('tr')!.textContent).toContain('11.61');
  expect(screen.queryByRole('button', { name: '+ نوع طابوق' })).toBeNull();

  type('الطول (م): 10', '');
  expect(last().settings.blocks[9].length).toBe(0);
  fireEvent.click(screen.getByRole('button', { name: 'حذف نوع الطابوق 1' }));
  expect(screen.getByRole('button', { name: '+ نوع طابوق' })).toBeTruthy();
});

test('the bar table: its theoretical weight, a cleared cell stores 0, a new pair is [0, 0]', () => {
  const start = preview_new_project('Villa');
  const rebar: [number, number][] = [[12, 0.888], ...start.settings.rebar.slice(1)];
  const { last } = show({ ...start, settings: { ...start.settings, rebar } });
  expect(field('القطر 1').closest('tr')!.textContent).toContain('0.889');
  type('الوزن 1', '');
  expect(last().settings.rebar[0][1]).toBe(0);
  fireEvent.click(screen.getByRole('button', { name: '+ قطر' }));
  expect(last().settings.rebar.at(-1)).toEqual([0, 0]);
});
