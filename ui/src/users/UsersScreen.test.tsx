import { fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { describe, expect, test } from 'vitest';
import type { User } from '../model/records';
import { install_fake_bridge, type Answer } from '../test_support/fake_bridge';
import { UsersScreen } from './UsersScreen';

const ME = { id: 1, username: 'admin', display_name: 'مدير النظام', role: 'admin' as const };
const USERS: User[] = [
  { ...ME, active: true, created_at: '2025-03-05 14:07:33', last_login: '2025-03-06 09:00:00' },
  { id: 2, username: 'sara', display_name: 'م. سارة', role: 'engineer', active: true, created_at: '2025-03-05 15:00:00', last_login: null },
  { id: 3, username: 'old', display_name: 'قديم', role: 'viewer', active: false, created_at: '2024-01-01 08:00:00', last_login: null },
];

function show(answers: Record<string, Answer> = {}) {
  const bridge = install_fake_bridge({ list_users: () => USERS, ...answers });
  render(<UsersScreen me={ME} />);
  return bridge;
}

const row = async (name: string) => (await screen.findByText(name)).closest('tr')!;
const field = (label: string) => screen.getByLabelText(label) as HTMLInputElement;
const type = (label: string, text: string) => fireEvent.change(field(label), { target: { value: text } });
const click = (name: string, where: HTMLElement = document.body) =>
  fireEvent.click(within(where).getByRole('button', { name }));

test('rows: the own one has no stop button; times and states as shown', async () => {
  show();
  const own = await row('مدير النظام');
  expect(own.textContent).toContain('أنت');
  expect(within(own).queryByRole('button', { name: 'إيقاف' })).toBeNull();
  expect(own.textContent).toContain('06/03/2025 09:00');
  const sara = await row('م. سارة');
  expect(sara.textContent).toContain('—');
  expect(within(sara).getByRole('button', { name: 'إيقاف' })).toBeTruthy();
  const old = await row('قديم');
  expect(old.className).toBe('stopped');
  expect(within(old).getByRole('button', { name: 'تفعيل' })).toBeTruthy();
  expect(screen.getByText('حساب فعّال', { exact: false }).textContent).toContain('2');
});

test('stopping sends only the active key; a refusal shows the core text', async () => {
  let refuse = false;
  const bridge = show({
    update_user: () => {
      if (refuse) throw 'يجب أن يبقى مدير واحد فعّال على الأقل';
      return USERS[1];
    },
  });
  click('إيقاف', await row('م. سارة'));
  expect((await screen.findByRole('status')).textContent).toBe('✓ تم إيقاف حساب «sara»');
  expect(bridge.sent('update_user')).toEqual([{ id: 2, update: { active: false } }]);
  refuse = true;
  click('تفعيل', await row('قديم'));
  expect((await screen.findByRole('alert')).textContent).toBe('يجب أن يبقى مدير واحد فعّال على الأقل');
  expect(screen.queryByRole('status')).toBeNull();
});

describe('user dialog', () => {
  test('mismatched passwords send nothing; the core refuses the rest', async () => {
    const bridge = show({
      add_user: () => {
        throw 'يجب ألا تقل كلمة السر عن 8 أحرف';
      },
    });
    await row('م. سارة');
    click('+ مستخدم جديد');
    const dialog = screen.getByRole('dialog', { name: 'مستخدم جديد' });
    expect((within(dialog).getByLabelText('الصلاحية') as HTMLSelectElement).value).toBe('engineer');
    type('اسم الدخول', ' ali ');
    type('الاسم الظاهر', 'علي');
    type('كلمة السر (8 أحرف على الأقل)', '1234567');
    type('تأكيد كلمة السر', '7654321');
    click('إضافة', dialog);
    expect(within(dialog).getByRole('alert').textContent).toBe('كلمتا السر غير متطابقتين');
    expect(bridge.sent('add_user')).toEqual([]);

    type('تأكيد كلمة السر', '1234567');
    click('إضافة', dialog);
    expect(await within(dialog).findByText('يجب ألا تقل كلمة السر عن 8 أحرف')).toBeTruthy();
    expect(bridge.sent('add_user')).toEqual([
      { username: ' ali ', displayName: 'علي', password: '1234567', role: 'engineer' },
    ]);
  });

  test('adding reports the trimmed name and reloads', async () => {
    const bridge = show({ add_user: () => null });
    await row('م. سارة');
    click('+ مستخدم جديد');
    type('اسم الدخول', ' ali ');
    type('الاسم الظاهر', 'علي');
    type('كلمة السر (8 أحرف على الأقل)', '12345678');
    type('تأكيد كلمة السر', '12345678');
    fireEvent.change(field('الصلاحية'), { target: { value: 'viewer' } });
    click('إضافة', screen.getByRole('dialog'));
    expect((await screen.findByRole('status')).textContent).toBe('✓ تمت إضافة «ali»');
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(bridge.sent('add_user')[0].role).toBe('viewer');
    expect(bridge.sent('list_users')).toHaveLength(2);
  });

  test('editing the own account keeps the role fixed and sends name and role', async () => {
    const bridge = show({ update_user: () => USERS[0] });
    click('تعديل', await row('مدير النظام'));
    const dialog = screen.getByRole('dialog', { name: 'تعديل «admin»' });
    expect(field('اسم الدخول').disabled).toBe(true);
    expect((field('الصلاحية') as unknown as HTMLSelectElement).disabled).toBe(true);
    expect(within(dialog).getByText('لا يمكنك تغيير صلاحيتك بنفسك.')).toBeTruthy();
    expect(within(dialog).queryByLabelText('كلمة السر (8 أحرف على الأقل)')).toBeNull();
    type('الاسم الظاهر', 'المدير');
    click('حفظ', dialog);
    expect((await screen.findByRole('status')).textContent).toBe('✓ تم تعديل «admin»');
    expect(bridge.sent('update_user')).toEqual([{ id: 1, update: { display_name: 'المدير', role: 'admin' } }]);
  });
});

test('passwords: the own row asks for the current one, another user\'s is reset', async () => {
  const bridge = show({ change_password: () => null, reset_user_password: () => null });
  click('كلمة السر', await row('مدير النظام'));
  expect(screen.getByRole('dialog', { name: 'تغيير كلمة السر' })).toBeTruthy();
  expect(field('كلمة السر الحالية')).toBeTruthy();
  click('إلغاء');

  click('كلمة السر', await row('م. سارة'));
  const dialog = screen.getByRole('dialog', { name: 'كلمة سر جديدة لـ «sara»' });
  expect(within(dialog).queryByLabelText('كلمة السر الحالية')).toBeNull();
  type('الجديدة (8 أحرف على الأقل)', 'new-pass-1');
  type('تأكيد الجديدة', 'new-pass-1');
  click('حفظ', dialog);
  expect((await screen.findByRole('status')).textContent).toBe('✓ تم تغيير كلمة السر');
  expect(bridge.sent('reset_user_password')).toEqual([{ id: 2, password: 'new-pass-1' }]);
  expect(bridge.sent('change_password')).toEqual([]);
  await waitFor(() => expect(bridge.sent('list_users')).toHaveLength(2));
});
