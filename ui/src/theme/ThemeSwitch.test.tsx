import { fireEvent, render, screen } from '@testing-library/react';
import { expect, test } from 'vitest';
import { read_stored_theme } from './theme';
import { ThemeSwitch } from './ThemeSwitch';

test.each([
  [null, 'auto'],
  ['dark', 'dark'],
  ['gray', 'gray'],
  ['purple', 'auto'],
  ['auto', 'auto'],
])('stored %j reads as %s', (stored, theme) => {
  if (stored !== null) window.localStorage.setItem('zorv-theme', stored);
  expect(read_stored_theme()).toBe(theme);
});

test('choosing applies at once and stores; automatic removes both', () => {
  window.localStorage.setItem('zorv-theme', 'gray');
  render(<ThemeSwitch full />);
  expect(screen.getByRole('radio', { checked: true }).textContent).toBe('رمادي');
  fireEvent.click(screen.getByRole('radio', { name: 'داكن' }));
  expect(document.documentElement.getAttribute('data-theme')).toBe('dark');
  expect(window.localStorage.getItem('zorv-theme')).toBe('dark');
  fireEvent.click(screen.getByRole('radio', { name: 'تلقائي' }));
  expect(document.documentElement.hasAttribute('data-theme')).toBe(false);
  expect(window.localStorage.getItem('zorv-theme')).toBeNull();
  expect(screen.getByRole('radiogroup', { name: 'مظهر البرنامج' })).toBeTruthy();
});
