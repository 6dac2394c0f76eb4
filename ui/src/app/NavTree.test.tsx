import { fireEvent, render, screen } from '@testing-library/react';
import { expect, test, vi } from 'vitest';
import type { Role } from '../model/records';
import type { StepStatus } from '../model/step_statuses';
import { NavTree } from './NavTree';
import type { ScreenKey } from '../model/screen_key';

const STATUSES: StepStatus[] = [1, 2, 3, 4, 5, 6, 7].map((n) => ({
  n,
  state: n === 1 ? 'done' : n === 4 ? 'warn' : 'opt',
  text: '',
  go: 'info',
  goLabel: '',
}));

function nav(screen_key: ScreenKey, { role = 'engineer' as Role, open = true, badges = {} } = {}) {
  const onNavigate = vi.fn();
  const view = render(
    <NavTree screen={screen_key} role={role} projectOpen={open} statuses={open ? STATUSES : null} badges={badges} onNavigate={onNavigate} />,
  );
  return { onNavigate, view };
}

const names = () => screen.getAllByRole('button').map((b) => b.textContent);

test('without a project only the home entry, the hint and the system group show', () => {
  nav('projects', { open: false });
  expect(screen.getByText('افتح مشروعاً لتظهر خطوات الحصر السبع.')).toBeTruthy();
  expect(names()).toEqual(['الرئيسية', 'النظام']);
});

test('single-leaf steps are buttons that show their screen; the optional one says so', () => {
  const { onNavigate } = nav('projects');
  const import_step = screen.getByRole('button', { name: /الاستيراد من الأوتوكاد/ });
  expect(import_step.textContent).toBe('3الاستيراد من الأوتوكاد (اختياري)');
  fireEvent.click(import_step);
  expect(onNavigate).toHaveBeenCalledWith('import');
});

test('groups open by default for steps 1 and 4; the choice is kept in storage', () => {
  nav('projects');
  expect(screen.getByRole('button', { name: /بيانات المشروع/ }).getAttribute('aria-expanded')).toBe('true');
  expect(screen.getByRole('button', { name: 'المشروع والقسيمة' })).toBeTruthy();
  const step7 = screen.getByRole('button', { name: /التقارير والتصدير/ });
  expect(step7.getAttribute('aria-expanded')).toBe('false');
  fireEvent.click(step7);
  expect(screen.getByRole('button', { name: 'ملخص الحصر' })).toBeTruthy();
  fireEvent.click(screen.getByRole('button', { name: /بيانات المشروع/ }));
  expect(JSON.parse(window.localStorage.getItem('zorv-nav-open')!)).toMatchObject({ s1: false, s7: true });
});

test('the group of the current screen stays open', () => {
  window.localStorage.setItem('zorv-nav-open', JSON.stringify({ s4: false }));
  nav('beams');
  expect(screen.getByRole('button', { name: 'الكمرات' }).getAttribute('aria-current')).toBe('page');
});

test('a collapsed group shows the sum of its warnings; soon entries are disabled', () => {
  window.localStorage.setItem('zorv-nav-open', JSON.stringify({ s4: false, s5: true }));
  nav('projects', { badges: { footings: 2, beams: 3, review: 1 } });
  expect(screen.getByRole('button', { name: /حصر الهيكل الإنشائي/ }).textContent).toBe('!حصر الهيكل الإنشائي6');
  expect(screen.getByRole('button', { name: /السيراميك/ })).toHaveProperty('disabled', true);
});

test('unreadable stored state falls back to the defaults', () => {
  window.localStorage.setItem('zorv-nav-open', '{oops');
  nav('projects');
  expect(screen.getByRole('button', { name: 'المشروع والقسيمة' })).toBeTruthy();
});

test.each<[Role, string[]]>([
  ['admin', ['المستخدمون والصلاحيات', 'النسخ الاحتياطي', 'التحديثات']],
  ['viewer', ['التحديثات']],
])('the system group of a %s', (role, entries) => {
  nav('projects', { role, open: false });
  fireEvent.click(screen.getByRole('button', { name: 'النظام' }));
  expect(names().slice(2)).toEqual(entries);
});
