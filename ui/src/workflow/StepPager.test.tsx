import { fireEvent, render, screen } from '@testing-library/react';
import { expect, test, vi } from 'vitest';
import type { StepState, StepStatus } from '../model/step_statuses';
import { StepPager } from './StepPager';
import type { ScreenKey } from '../model/screen_key';

function statuses(states: Partial<Record<number, StepState>> = {}): StepStatus[] {
  return [1, 2, 3, 4, 5, 6, 7].map((n) => ({
    n,
    state: states[n] ?? 'done',
    text: `نص ${n}`,
    go: n === 4 ? 'earth' : 'info',
    goLabel: `اذهب ${n}`,
  }));
}

function pager(screen_key: ScreenKey, states: Partial<Record<number, StepState>> = {}) {
  const setFlash = vi.fn();
  const onGo = vi.fn();
  render(<StepPager screen={screen_key} statuses={statuses(states)} setFlash={setFlash} onGo={onGo} />);
  return { setFlash, onGo };
}

const buttons = () => screen.queryAllByRole('button').map((b) => b.textContent);

test.each<[ScreenKey, (string | null)[]]>([
  ['info', [null, 'التالي: العميل والجهات ←']],
  ['floors', ['→ السابق: العميل والجهات', 'التالي: الخطوة 2: إعدادات الحصر ←']],
  ['openings', ['→ السابق: الطابوق', 'التالي: المراجعة الهندسية (ACI) ←']],
  ['export', ['→ السابق: تقارير الكميات', null]],
])('on %s the buttons read %j', (key, [previous, next]) => {
  pager(key);
  expect(buttons()).toEqual([previous, next].filter(Boolean));
});

test('nothing off the step screens', () => {
  pager('dashboard');
  expect(buttons()).toEqual([]);
});

test.each<['floors' | 'import' | 'finishing', StepState, string, string]>([
  ['floors', 'done', 'ok', '✓ أحسنت — اكتملت الخطوة 1: بيانات المشروع. الآن الخطوة 2: إعدادات الحصر.'],
  ['import', 'opt', 'info', 'الخطوة 3 اختيارية وتم تخطيها. الآن الخطوة 4: حصر الهيكل الإنشائي.'],
  ['finishing', 'soon', 'info', 'الخطوة 5 قيد التطوير. الآن الخطوة 6: التسعير.'],
])('leaving %s (%s) sets the flash', (key, state, tone, text) => {
  const step = { floors: 1, import: 3, finishing: 5 }[key]!;
  const { setFlash, onGo } = pager(key, { [step]: state });
  fireEvent.click(screen.getByText(/^التالي/));
  expect(setFlash).toHaveBeenCalledWith({ tone, text });
  expect(onGo).toHaveBeenCalled();
});

test('a move inside the step clears the flash without a hold', () => {
  const { setFlash, onGo } = pager('openings', { 4: 'todo' });
  fireEvent.click(screen.getByText(/^التالي/));
  expect(setFlash).toHaveBeenCalledWith(null);
  expect(onGo).toHaveBeenCalledWith('review');
});

test('leaving an unfinished step is held until the user goes on anyway', () => {
  const { setFlash, onGo } = pager('review', { 4: 'warn' });
  fireEvent.click(screen.getByText(/^التالي/));
  expect(onGo).not.toHaveBeenCalled();
  const banner = screen.getByRole('alert');
  expect(banner.textContent).toContain('⚠ الخطوة 4 «حصر الهيكل الإنشائي» لم تكتمل بعد.');
  expect(banner.textContent).toContain('نص 4');

  fireEvent.click(screen.getByText('متابعة على أي حال'));
  expect(setFlash).toHaveBeenCalledWith({ tone: 'info', text: 'الخطوة 4 لم تكتمل. الآن الخطوة 5: حصر التشطيبات.' });
  expect(onGo).toHaveBeenCalledWith('finishing');
  expect(screen.queryByRole('alert')).toBeNull();
});

test("the hold's own button goes where the status points", () => {
  const { onGo } = pager('review', { 4: 'todo' });
  fireEvent.click(screen.getByText(/^التالي/));
  fireEvent.click(screen.getByText('اذهب 4'));
  expect(onGo).toHaveBeenCalledWith('earth');
  expect(screen.queryByRole('alert')).toBeNull();
});
