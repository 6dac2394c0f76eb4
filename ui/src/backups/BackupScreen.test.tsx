import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { expect, test, vi } from 'vitest';
import type { BackupEntry } from '../model/records';
import { install_fake_bridge, type Answer } from '../test_support/fake_bridge';
import { BackupScreen, KEEP_RANGE, keep_count } from './BackupScreen';

const ENTRIES: BackupEntry[] = [
  { file: 'zorv-backup-2025-03-05_1407.zvbak', size: 1_572_864, modified: 1_741_176_420, kind: 'manual' },
  { file: 'zorv-auto-2025-03-04.zvbak', size: 500, modified: 0, kind: 'auto' },
];

function show(answers: Record<string, Answer> = {}, guard = (action: () => void) => action()) {
  const bridge = install_fake_bridge({
    backup_settings: () => ({ auto: true, keep: 14, dir: '/home/u/Documents/ZORV/Backups' }),
    list_backups: () => ENTRIES,
    ...answers,
  });
  const onRestored = vi.fn();
  render(<BackupScreen onRestored={onRestored} guard={guard} />);
  return { bridge, onRestored };
}

const keep = () => screen.getByLabelText('عدد النسخ التلقائية المحفوظة') as HTMLInputElement;

test.each([
  ['14', 14],
  ['٧', 7],
  ['0', 0],
  ['400', 400],
  ['', null],
  ['2.5', null],
  ['-1', null],
  ['abc', null],
])('the kept count %j reaches the core as %s', (text, count) => {
  expect(keep_count(text)).toBe(count);
});

test('the list: sizes, times and kinds', async () => {
  show();
  const first = (await screen.findByText(ENTRIES[0].file)).closest('tr')!;
  expect(first.textContent).toContain('1.5 MB');
  expect(first.textContent).toContain('05/03/2025, 15:07');
  expect(first.textContent).toContain('يدوية');
  const second = screen.getByText(ENTRIES[1].file).closest('tr')!;
  expect(second.textContent).toContain('1 KB');
  expect(second.textContent).toContain('01/01/1970, 03:00');
  expect(screen.getByText('/home/u/Documents/ZORV/Backups')).toBeTruthy();
});

test('an emptied or fractional kept count sends nothing and shows the range', async () => {
  const { bridge } = show({ save_backup_settings: () => null });
  await screen.findByDisplayValue('14');
  for (const text of ['', '2.5']) {
    fireEvent.change(keep(), { target: { value: text } });
    fireEvent.blur(keep());
    expect(screen.getByRole('alert').textContent).toBe(KEEP_RANGE);
  }
  expect(bridge.sent('save_backup_settings')).toEqual([]);

  fireEvent.change(keep(), { target: { value: '30' } });
  fireEvent.blur(keep());
  expect((await screen.findByRole('status')).textContent).toBe('✓ تم حفظ إعدادات النسخ التلقائي');
  expect(bridge.sent('save_backup_settings')).toEqual([{ auto: true, keep: 30 }]);
});

test('the daily switch saves at once with the shown count', async () => {
  const { bridge } = show({ save_backup_settings: () => null });
  fireEvent.click(await screen.findByRole('checkbox'));
  await waitFor(() => expect(bridge.sent('save_backup_settings')).toEqual([{ auto: false, keep: 14 }]));
});

test('a cancelled save elsewhere shows nothing; a backup now shows its path', async () => {
  const { bridge } = show({ backup_to_file: () => null, create_backup: () => '/b/zorv-backup.zvbak' });
  fireEvent.click(await screen.findByRole('button', { name: 'حفظ نسخة في مكان آخر…' }));
  await waitFor(() => expect(bridge.sent('backup_to_file')).toHaveLength(1));
  expect(bridge.sent('backup_to_file')[0].stamp).toMatch(/^\d{4}-\d{2}-\d{2}_\d{4}$/);
  expect(screen.queryByRole('status')).toBeNull();
  expect(screen.queryByRole('alert')).toBeNull();
  // The buttons stay disabled until the cancelled save has ended.
  const backup_now = screen.getByRole<HTMLButtonElement>('button', { name: 'نسخة احتياطية الآن' });
  await waitFor(() => expect(backup_now.disabled).toBe(false));
  fireEvent.click(backup_now);
  expect((await screen.findByRole('status')).textContent).toBe('✓ تم حفظ النسخة: /b/zorv-backup.zvbak');
});

test('a restore asks, then goes through the unsaved-changes guard, then hands the result on', async () => {
  const held: (() => void)[] = [];
  const result = { safety_copy: '/b/before-restore.zvbak', projects: 3, users: 2 };
  const { bridge, onRestored } = show({ restore_backup: () => result }, (action) => void held.push(action));
  fireEvent.click(within((await screen.findByText(ENTRIES[0].file)).closest('tr')!).getByRole('button', { name: 'استرجاع' }));
  const dialog = screen.getByRole('dialog', { name: 'استرجاع نسخة احتياطية' });
  expect(dialog.textContent).toContain(`بمحتوى «${ENTRIES[0].file}». يحفظ البرنامج نسخة من البيانات الحالية أولاً`);
  fireEvent.click(within(dialog).getByRole('button', { name: 'استرجاع' }));
  expect(screen.queryByRole('dialog')).toBeNull();
  expect(bridge.sent('restore_backup')).toEqual([]);
  await act(async () => held[0]());
  await waitFor(() => expect(onRestored).toHaveBeenCalledWith(result));
  expect(bridge.sent('restore_backup')[0].file).toBe(ENTRIES[0].file);
});

test('a restore from another file names no file; a cancelled dialog shows nothing', async () => {
  const { bridge, onRestored } = show({ restore_backup: () => null });
  fireEvent.click(await screen.findByRole('button', { name: 'استرجاع من ملف آخر…' }));
  const dialog = screen.getByRole('dialog');
  expect(dialog.textContent).toContain('بمحتوى الملف الذي ستختاره.');
  fireEvent.click(within(dialog).getByRole('button', { name: 'استرجاع' }));
  await waitFor(() => expect(bridge.sent('restore_backup')).toHaveLength(1));
  expect(bridge.sent('restore_backup')[0].file).toBeNull();
  expect(onRestored).not.toHaveBeenCalled();
  expect(screen.queryByRole('alert')).toBeNull();
});
