import { fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { expect, test } from 'vitest';
import { ComboBox, type ComboGroup } from './ComboBox';

const AREAS: ComboGroup[] = [
  { label: 'العاصمة', items: ['عبدالله المبارك', 'الشامية'] },
  { label: 'حولي', items: ['إشبيلية', 'الرميثية'] },
];

function Harness() {
  const [value, set_value] = useState('الشامية');
  return (
    <>
      <ComboBox aria-label="المنطقة" value={value} onChange={set_value} groups={AREAS} />
      <output data-testid="value">{value}</output>
      <button>outside</button>
    </>
  );
}

const field = () => screen.getByRole('combobox');
const options = () => screen.queryAllByRole('option').map((o) => o.textContent);
const type = (text: string) => fireEvent.change(field(), { target: { value: text } });

test.each([
  ['اشبيلية', ['إشبيلية']],
  ['عبد الله', ['عبدالله المبارك']],
  ['ال', ['عبدالله المبارك', 'الشامية', 'الرميثية']],
])('searching %j shows %j', (search, shown) => {
  render(<Harness />);
  type(search);
  expect(options()).toEqual(shown);
});

test('typed text is the value even when nothing matches', () => {
  render(<Harness />);
  type('منطقة جديدة');
  expect(screen.getByText('لا توجد نتائج — سيُحفظ ما كتبته كما هو')).toBeTruthy();
  expect(options()).toEqual([]);
  expect(screen.getByTestId('value').textContent).toBe('منطقة جديدة');
});

test('opening shows every choice with the current one highlighted and marked', () => {
  render(<Harness />);
  fireEvent.focus(field());
  expect(options()).toEqual(['عبدالله المبارك', 'الشامية✓', 'إشبيلية', 'الرميثية']);
  expect(screen.getByRole('option', { selected: true }).textContent).toBe('الشامية✓');
});

test('arrows move the highlight within the list and Enter picks', () => {
  render(<Harness />);
  fireEvent.keyDown(field(), { key: 'ArrowDown' }); // opens on the current value
  for (let i = 0; i < 5; i++) fireEvent.keyDown(field(), { key: 'ArrowDown' });
  fireEvent.keyDown(field(), { key: 'Enter' });
  expect(screen.getByTestId('value').textContent).toBe('الرميثية');
  expect(screen.queryByRole('listbox')).toBeNull();
});

test('a mouse press outside closes the list, Escape too', () => {
  render(<Harness />);
  fireEvent.focus(field());
  fireEvent.mouseDown(screen.getByText('outside'));
  expect(screen.queryByRole('listbox')).toBeNull();
  fireEvent.click(field());
  fireEvent.keyDown(field(), { key: 'Escape' });
  expect(screen.queryByRole('listbox')).toBeNull();
});

test('pressing an option picks it', () => {
  render(<Harness />);
  fireEvent.focus(field());
  fireEvent.mouseDown(screen.getByText('إشبيلية'));
  expect(screen.getByTestId('value').textContent).toBe('إشبيلية');
});
