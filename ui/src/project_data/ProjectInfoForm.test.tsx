import { fireEvent, render, screen } from '@testing-library/react';
import { expect, test, vi } from 'vitest';
import type { Project } from '../model/project';
import { preview_new_project } from '../native/preview/projects';
import { ProjectInfoForm } from './ProjectInfoForm';

const field = (label: string) => screen.getByLabelText(label) as HTMLInputElement;

test('each keystroke gives a new project with one info key replaced', () => {
  const project = preview_new_project('Villa');
  const onChange = vi.fn();
  render(<ProjectInfoForm project={project} onChange={onChange} />);
  for (const [label, key, text] of [
    ['اسم المشروع', 'name', 'Villa 2'],
    ['رقم القسيمة', 'plot_no', '142'],
    ['تاريخ الحصر', 'date', '2025-03-05'],
    ['ملاحظات', 'notes', 'سطر'],
    ['المنطقة / المدينة', 'area', 'اشبيلية'],
  ] as const) {
    fireEvent.change(field(label), { target: { value: text } });
    const next: Project = onChange.mock.lastCall![0];
    expect(next).not.toBe(project);
    expect(next.info).toEqual({ ...project.info, [key]: text });
    expect(next.settings).toBe(project.settings);
  }
  expect(field('تاريخ الحصر').type).toBe('date');
  expect(field('رقم القسيمة').dir).toBe('ltr');
});

test('the client part holds the client and the parties', () => {
  render(<ProjectInfoForm project={preview_new_project('Villa')} onChange={() => {}} part="client" />);
  expect(screen.getAllByRole('heading', { level: 2 }).map((h) => h.textContent?.trim())).toEqual(['العميل', 'الجهات']);
  expect(field('المقاول').placeholder).toBe('اسم المقاول (إن وُجد)');
});

test('floors: a changed cell replaces its row; the total is en-US with at most 2 decimals', () => {
  const project = preview_new_project('Villa');
  const [a, b] = project.info.floor_data;
  const onChange = vi.fn();
  const { rerender } = render(<ProjectInfoForm project={project} onChange={onChange} part="floors" />);
  expect(screen.getByTestId('floors-total').textContent).toBe('0');

  fireEvent.change(field(`المسطح: ${b.floor}`), { target: { value: '150.25' } });
  const next: Project = onChange.mock.lastCall![0];
  expect(next.info.floor_data[1]).toEqual({ ...b, area: 150.25 });
  expect(next.info.floor_data[0]).toBe(project.info.floor_data[0]);

  const rows = next.info.floor_data.map((r) => (r.floor === a.floor ? { ...r, area: 2000 } : r));
  rerender(<ProjectInfoForm project={{ ...next, info: { ...next.info, floor_data: rows } }} onChange={onChange} part="floors" />);
  expect(screen.getByTestId('floors-total').textContent).toBe('2,150.25');
});
