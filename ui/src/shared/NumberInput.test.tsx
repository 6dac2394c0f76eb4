import { fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { expect, test, vi } from 'vitest';
import { NumberInput } from './NumberInput';

/** A field whose caller stores what it passes on, as the screens do. */
function Stored({ initial, spy }: { initial: number | null; spy?: (v: number | null) => void }) {
  const [value, set_value] = useState<number | null>(initial);
  return (
    <>
      <NumberInput
        aria-label="الكمية"
        value={value}
        onChange={(v) => {
          spy?.(v);
          set_value(v);
        }}
      />
      <output data-testid="stored">{String(value)}</output>
      <button onClick={() => set_value(7.5)}>from outside</button>
    </>
  );
}

const field = () => screen.getByLabelText('الكمية') as HTMLInputElement;
const type = (text: string) => fireEvent.change(field(), { target: { value: text } });
const stored = () => screen.getByTestId('stored').textContent;

test('"5." stays on screen while 5 is stored', () => {
  render(<Stored initial={5} />);
  expect(field().value).toBe('5');
  type('5.');
  expect(field().value).toBe('5.');
  expect(stored()).toBe('5');
});

test('an unreadable text marks the field and keeps the last valid value', () => {
  const spy = vi.fn();
  render(<Stored initial={5} spy={spy} />);
  type('5.x');
  expect(field().value).toBe('5.x');
  expect(field()).toHaveProperty('title', 'رقم غير صحيح');
  expect(field().getAttribute('aria-invalid')).toBe('true');
  expect(spy).not.toHaveBeenCalled();
  expect(stored()).toBe('5');
  type('6');
  expect(field().getAttribute('aria-invalid')).toBeNull();
  expect(stored()).toBe('6');
});

test.each([
  ['', 'null'],
  ['٣٫٥', '3.5'],
  ['1,000', '1'],
])('typing %j stores %s', (text, value) => {
  render(<Stored initial={5} />);
  type(text);
  expect(stored()).toBe(value);
  expect(field().value).toBe(text);
});

test('a value from outside replaces the text and clears the mark', () => {
  render(<Stored initial={5} />);
  type('oops');
  fireEvent.click(screen.getByText('from outside'));
  expect(field().value).toBe('7.5');
  expect(field().getAttribute('aria-invalid')).toBeNull();
});

test.each([
  [1e21, '1000000000000000000000'],
  [1.5e-7, '0.00000015'],
])('%d is shown without an exponent', (value, text) => {
  render(<NumberInput aria-label="الكمية" value={value} onChange={() => {}} />);
  expect(field().value).toBe(text);
});
