import { fireEvent, render, screen } from '@testing-library/react';
import { expect, test, vi } from 'vitest';
import type { StepStatus } from '../model/step_statuses';
import { StepBar } from './StepBar';

const STATUSES: StepStatus[] = [1, 2, 3, 4, 5, 6, 7].map((n) => ({
  n,
  state: n === 4 ? 'warn' : 'done',
  text: `نص ${n}`,
  go: n === 4 ? 'beams' : 'info',
  goLabel: `اذهب ${n}`,
}));

test('the current step shows its tabs with badges and its status line', () => {
  const onGo = vi.fn();
  render(<StepBar screen="footings" statuses={STATUSES} badges={{ beams: 2 }} onGo={onGo} />);
  expect(screen.getAllByRole('tab')).toHaveLength(13);
  expect(screen.getByRole('tab', { name: /^الكمرات/ }).textContent).toBe('الكمرات2');
  expect(screen.getByRole('tab', { selected: true }).textContent).toBe('القواعد');
  expect(screen.getByText(/الخطوة 4: يحتاج مراجعة/)).toBeTruthy();

  fireEvent.click(screen.getByRole('button', { name: 'اذهب 4' }));
  expect(onGo).toHaveBeenLastCalledWith('beams');
  fireEvent.click(screen.getByTitle('التسعير: مكتمل — نص 6'));
  expect(onGo).toHaveBeenLastCalledWith('pricing');
});

test('no go button when the status already points at this screen', () => {
  render(<StepBar screen="beams" statuses={STATUSES} badges={{}} onGo={() => {}} />);
  expect(screen.queryByRole('button', { name: 'اذهب 4' })).toBeNull();
});

test('nothing off the step screens', () => {
  const { container } = render(<StepBar screen="projects" statuses={STATUSES} badges={{}} onGo={() => {}} />);
  expect(container.innerHTML).toBe('');
});
