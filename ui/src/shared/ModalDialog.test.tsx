import { act, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { expect, test, vi } from 'vitest';
import { ModalDialog } from './ModalDialog';

function Opener({ onCancel = () => {}, nested = false }: { onCancel?: () => void; nested?: boolean }) {
  const [open, set_open] = useState(false);
  const [inner, set_inner] = useState(nested);
  return (
    <>
      <button type="button" onClick={() => set_open(true)}>
        افتح
      </button>
      {open && (
        <ModalDialog
          labelledBy="t"
          onCancel={() => {
            onCancel();
            set_open(false);
          }}
        >
          <h3 id="t">عنوان</h3>
          <input aria-label="أول" />
          <button type="button">وسط</button>
          <button type="button" disabled>
            معطل
          </button>
          <button type="button">آخر</button>
          {inner && (
            <ModalDialog labelledBy="t2" onCancel={() => set_inner(false)}>
              <h3 id="t2">داخلي</h3>
              <button type="button">داخلي فقط</button>
            </ModalDialog>
          )}
        </ModalDialog>
      )}
    </>
  );
}

test('opening focuses the first control; Tab and Shift+Tab go round inside', () => {
  render(<Opener />);
  const opener = screen.getByText('افتح');
  opener.focus();
  fireEvent.click(opener);
  const first = screen.getByLabelText('أول');
  const last = screen.getByText('آخر');
  expect(document.activeElement).toBe(first);
  last.focus();
  fireEvent.keyDown(last, { key: 'Tab' });
  expect(document.activeElement).toBe(first);
  fireEvent.keyDown(first, { key: 'Tab', shiftKey: true });
  expect(document.activeElement).toBe(last);
  // Focus pushed outside comes back in.
  act(() => opener.focus());
  expect(screen.getByRole('dialog').contains(document.activeElement)).toBe(true);
});

test('Escape cancels and the focus returns to the control that opened the dialog', () => {
  const onCancel = vi.fn();
  render(<Opener onCancel={onCancel} />);
  const opener = screen.getByText('افتح');
  opener.focus();
  fireEvent.click(opener);
  fireEvent.keyDown(document.activeElement!, { key: 'Escape' });
  expect(onCancel).toHaveBeenCalledTimes(1);
  expect(screen.queryByRole('dialog')).toBeNull();
  expect(document.activeElement).toBe(opener);
});

test('with a dialog over a dialog only the newest answers Escape', () => {
  const onCancel = vi.fn();
  render(<Opener onCancel={onCancel} nested />);
  fireEvent.click(screen.getByText('افتح'));
  expect(document.activeElement).toBe(screen.getByText('داخلي فقط'));
  fireEvent.keyDown(document.activeElement!, { key: 'Escape' });
  expect(onCancel).not.toHaveBeenCalled();
  expect(screen.queryByText('داخلي فقط')).toBeNull();
  fireEvent.keyDown(document.body, { key: 'Escape' });
  expect(onCancel).toHaveBeenCalledTimes(1);
});

test('an Escape that a control inside used itself leaves the dialog open', () => {
  const onCancel = vi.fn();
  render(
    <ModalDialog labelledBy="t" onCancel={onCancel}>
      <h3 id="t">عنوان</h3>
      <input aria-label="قائمة" onKeyDown={(e) => e.key === 'Escape' && e.preventDefault()} />
    </ModalDialog>,
  );
  fireEvent.keyDown(screen.getByLabelText('قائمة'), { key: 'Escape' });
  expect(onCancel).not.toHaveBeenCalled();
  fireEvent.keyDown(document.body, { key: 'Escape' });
  expect(onCancel).toHaveBeenCalledTimes(1);
});
