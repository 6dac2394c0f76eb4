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

test('the group is one Tab stop and the arrow keys move the choice, wrapping round', () => {
  window.localStorage.setItem('zorv-theme', 'light');
  document.documentElement.dir = 'rtl';
  render(<ThemeSwitch />);
  const radios = screen.getAllByRole('radio');
  expect(radios.map((r) => r.tabIndex)).toEqual([0, -1, -1, -1]);
  radios[0].focus();
  fireEvent.keyDown(radios[0], { key: 'ArrowLeft' });
  expect(screen.getByRole('radio', { checked: true }).textContent).toBe('رمادي');
  expect(document.activeElement).toBe(radios[1]);
  expect(radios.map((r) => r.tabIndex)).toEqual([-1, 0, -1, -1]);
  fireEvent.keyDown(radios[1], { key: 'ArrowRight' });
  fireEvent.keyDown(radios[0], { key: 'ArrowUp' });
  expect(document.activeElement).toBe(radios[3]);
  expect(window.localStorage.getItem('zorv-theme')).toBeNull();
  fireEvent.keyDown(radios[3], { key: 'Home' });
  expect(document.documentElement.getAttribute('data-theme')).toBe('light');
  document.documentElement.removeAttribute('dir');
});
