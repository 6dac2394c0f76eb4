import { fireEvent, render, screen } from '@testing-library/react';
import { expect, test, vi } from 'vitest';
import type { StepState, StepStatus } from '../model/step_statuses';
import { install_fake_bridge } from '../test_support/fake_bridge';
import { HomeScreen } from './HomeScreen';
import type { ScreenKey } from '../model/screen_key';

const USER = { id: 1, username: 'admin', display_name: 'مدير النظام', role: 'admin' as const };
const statuses = (...states: StepState[]): StepStatus[] =>
  states.map((state, i) => ({ n: i + 1, state, text: `حالة ${i + 1}`, go: `go${i + 1}` as ScreenKey, goLabel: '' }));

function show(open: boolean) {
  install_fake_bridge({ list_projects: () => [] });
  const onNav = vi.fn();
  render(
    <HomeScreen
      user={USER}
      openName={open ? 'Villa' : null}
      onOpen={() => {}}
      openId={open ? 1 : null}
      onDashboard={() => {}}
      statuses={open ? statuses('done', 'done', 'opt', 'todo', 'soon', 'opt', 'todo') : null}
      onNav={onNav}
      guard={(a) => a()}
    />,
  );
  return { onNav };
}

test('without a project a pressed step warns and opens the new-project dialog', async () => {
  show(false);
  expect(screen.getByRole('button', { name: /بيانات المشروع/ }).title).toBe('ابدأ هنا');
  expect(screen.getByRole('button', { name: /حصر الهيكل الإنشائي/ }).title).toBe('افتح مشروعاً أولاً');
  expect(screen.getByText('ابدأ هنا: مشروع جديد ←')).toBeTruthy();
  fireEvent.click(screen.getByRole('button', { name: /التسعير/ }));
  expect(screen.getByRole('status').textContent).toBe(
    'ابدأ بالخطوة 1: أنشئ مشروعاً جديداً (النافذة مفتوحة الآن) أو افتح مشروعاً من القائمة أدناه.',
  );
  expect(await screen.findByRole('dialog', { name: 'مشروع جديد' })).toBeTruthy();
});

test('with a project the next step goes to its status screen, another step to its first screen', () => {
  const { onNav } = show(true);
  expect(screen.getByText('مشروع «Villa»: أكملت 2 من 7 خطوات — التالي: الخطوة 4 «حصر الهيكل الإنشائي».')).toBeTruthy();
  expect(screen.getByText('ابدأ هنا ←')).toBeTruthy();
  expect(screen.getByRole('button', { name: /حصر الهيكل الإنشائي/ }).title).toBe('مطلوب — حالة 4');
  fireEvent.click(screen.getByRole('button', { name: /حصر الهيكل الإنشائي/ }));
  expect(onNav).toHaveBeenLastCalledWith('go4');
  fireEvent.click(screen.getByRole('button', { name: /إعدادات الحصر/ }));
  expect(onNav).toHaveBeenLastCalledWith('settings');
  expect(screen.getByText('المشروع المفتوح:', { exact: false })).toBeTruthy();
});
