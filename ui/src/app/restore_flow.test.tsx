import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { expect, test } from 'vitest';
import type { SessionUser } from '../model/records';
import { preview_new_project } from '../native/preview/projects';
import { start_app } from '../test_support/start_app';

const ADMIN: SessionUser = { id: 1, username: 'admin', display_name: 'مدير النظام', role: 'admin' };
const NOTICE =
  '✓ تم الاسترجاع (3 مشروع). نسخة من البيانات السابقة محفوظة في: /home/u/Documents/ZORV/Backups/before.zvbak — سجّل الدخول من جديد.';

test('a restore with unsaved changes saves them first, then shows the login form with the notice', async () => {
  const { bridge } = await start_app({
    auth_state: () => ({ needs_admin: false, user: ADMIN }),
    list_projects: () => [{ id: 4, name: 'Villa', client: '', plot_no: '', created_at: 0, updated_at: 0 }],
    load_project: () => preview_new_project('Villa'),
    save_project: () => null,
    calculate: () => null,
    review: () => null,
    backup_settings: () => ({ auto: true, keep: 14, dir: '/home/u/Documents/ZORV/Backups' }),
    list_backups: () => [],
    restore_backup: () => ({ safety_copy: '/home/u/Documents/ZORV/Backups/before.zvbak', projects: 3, users: 1 }),
  });
  fireEvent.click(await screen.findByRole('button', { name: 'فتح' }));
  await screen.findByRole('heading', { level: 1, name: 'لوحة المشروع' });
  fireEvent.click(screen.getByRole('button', { name: 'تعديل بيانات المشروع' }));
  fireEvent.change(screen.getByLabelText('رقم القسيمة'), { target: { value: '142' } });

  fireEvent.click(screen.getByRole('button', { name: 'النظام' }));
  fireEvent.click(screen.getByRole('button', { name: 'النسخ الاحتياطي' }));
  fireEvent.click(await screen.findByRole('button', { name: 'استرجاع من ملف آخر…' }));
  fireEvent.click(within(screen.getByRole('dialog')).getByRole('button', { name: 'استرجاع' }));

  const question = await screen.findByRole('dialog', { name: 'تغييرات غير محفوظة' });
  expect(bridge!.sent('restore_backup')).toEqual([]);
  fireEvent.click(within(question).getByRole('button', { name: 'حفظ ومتابعة' }));

  expect(await screen.findByText(NOTICE)).toBeTruthy();
  expect(screen.getByRole('form', { name: 'تسجيل الدخول' })).toBeTruthy();
  const order = bridge!.calls.map((c) => c.cmd).filter((cmd) => cmd === 'save_project' || cmd === 'restore_backup');
  expect(order).toEqual(['save_project', 'restore_backup']);
  expect((bridge!.sent('save_project')[0].project as { info: { plot_no: string } }).info.plot_no).toBe('142');
  await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
});
