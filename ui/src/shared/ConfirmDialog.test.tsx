import { fireEvent, render, screen } from '@testing-library/react';
import { expect, test, vi } from 'vitest';
import { ConfirmDialog } from './ConfirmDialog';

test('with a field: blanks keep the confirming button disabled; the text goes out as typed', () => {
  const onOk = vi.fn();
  render(<ConfirmDialog title="نسخ المشروع" input={{ label: 'الاسم', initial: 'فيلا' }} ok="نسخ" onOk={onOk} onCancel={() => {}} />);
  const field = screen.getByLabelText('الاسم') as HTMLInputElement;
  expect(document.activeElement).toBe(field);
  fireEvent.change(field, { target: { value: '   ' } });
  expect(screen.getByRole('button', { name: 'نسخ' })).toHaveProperty('disabled', true);
  fireEvent.keyDown(field, { key: 'Enter' });
  expect(onOk).not.toHaveBeenCalled();
  fireEvent.change(field, { target: { value: ' فيلا 2 ' } });
  fireEvent.keyDown(field, { key: 'Enter' });
  expect(onOk).toHaveBeenCalledWith(' فيلا 2 ');
});

test('Escape anywhere and a press on the backdrop cancel; a press inside does not', () => {
  const onCancel = vi.fn();
  render(<ConfirmDialog title="حذف" text="متأكد؟" ok="حذف" danger onOk={() => {}} onCancel={onCancel} />);
  fireEvent.mouseDown(screen.getByRole('dialog', { name: 'حذف' }));
  expect(onCancel).not.toHaveBeenCalled();
  fireEvent.keyDown(document.body, { key: 'Escape' });
  fireEvent.mouseDown(screen.getByRole('dialog').parentElement!);
  expect(onCancel).toHaveBeenCalledTimes(2);
});

test('buttons come as cancel, the second choice, then the confirmation', () => {
  const onAlt = vi.fn();
  const onOk = vi.fn();
  render(<ConfirmDialog title="س" ok="حفظ" alt="تجاهل" onOk={onOk} onAlt={onAlt} onCancel={() => {}} />);
  expect(screen.getAllByRole('button').map((b) => b.textContent)).toEqual(['إلغاء', 'تجاهل', 'حفظ']);
  fireEvent.click(screen.getByText('تجاهل'));
  fireEvent.click(screen.getByText('حفظ'));
  expect(onAlt).toHaveBeenCalled();
  expect(onOk).toHaveBeenCalledWith('');
});
