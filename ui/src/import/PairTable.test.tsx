import { fireEvent, render, screen } from '@testing-library/react';
import { expect, test, vi } from 'vitest';
import type { TextPair } from '../model/records';
import { PairTable } from './PairTable';

function show(pairs: TextPair[], choices = ['الأرضي', 'الأول']) {
  const onChange = vi.fn();
  render(<PairTable title="أدوار" left="الاسم" right="الدور" choices={choices} pairs={pairs} onChange={onChange} />);
  return onChange;
}

test('each edit hands up the whole new list', () => {
  const onChange = show([['GF', 'الأرضي'], ['1F', 'الأول']]);
  fireEvent.change(screen.getAllByLabelText('الاسم')[1], { target: { value: '1ST' } });
  expect(onChange).toHaveBeenLastCalledWith([['GF', 'الأرضي'], ['1ST', 'الأول']]);
  fireEvent.change(screen.getAllByLabelText('الدور')[0], { target: { value: 'الأول' } });
  expect(onChange).toHaveBeenLastCalledWith([['GF', 'الأول'], ['1F', 'الأول']]);
  fireEvent.click(screen.getAllByText('✕')[0]);
  expect(onChange).toHaveBeenLastCalledWith([['1F', 'الأول']]);
  fireEvent.click(screen.getByText('+ إضافة'));
  expect(onChange).toHaveBeenLastCalledWith([['GF', 'الأرضي'], ['1F', 'الأول'], ['', 'الأرضي']]);
});

test('a value outside the choices is offered first; with no choices a new pair is empty', () => {
  const onChange = show([['RF', 'السطح']], []);
  const select = screen.getByLabelText('الدور') as HTMLSelectElement;
  expect([...select.options].map((o) => o.value)).toEqual(['السطح']);
  fireEvent.click(screen.getByText('+ إضافة'));
  expect(onChange).toHaveBeenLastCalledWith([['RF', 'السطح'], ['', '']]);
});
