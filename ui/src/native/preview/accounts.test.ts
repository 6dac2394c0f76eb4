import { describe, expect, test } from 'vitest';
import * as accounts from './accounts';

const USERS_KEY = 'zt-preview-users';

async function with_admin() {
  await accounts.create_admin('  Admin ', ' مدير النظام ', 'secret-pass');
}

describe('first administrator', () => {
  test('is created signed in, with trimmed names', async () => {
    expect(accounts.auth_state()).toEqual({ needs_admin: true, user: null });
    const admin = await accounts.create_admin('  Admin ', ' مدير النظام ', 'secret-pass');
    expect(admin).toEqual({ id: 1, username: 'Admin', display_name: 'مدير النظام', role: 'admin' });
    expect(accounts.auth_state()).toEqual({ needs_admin: false, user: admin });
  });

  test.each([
    ['', 'x', 'secret-pass', 'أدخل اسم المستخدم والاسم الظاهر'],
    ['admin', '   ', 'secret-pass', 'أدخل اسم المستخدم والاسم الظاهر'],
    ['admin', 'x', '1234567', 'يجب ألا تقل كلمة السر عن 8 أحرف'],
    ['admin', 'x', '😀😀😀😀', 'يجب ألا تقل كلمة السر عن 8 أحرف'],
  ])('(%j, %j, %j) is refused', async (username, display, password, text) => {
    await expect(accounts.create_admin(username, display, password)).rejects.toBe(text);
    expect(accounts.auth_state().needs_admin).toBe(true);
  });

  test('only once', async () => {
    await with_admin();
    await expect(accounts.create_admin('other', 'x', 'secret-pass')).rejects.toBe(
      'تم إنشاء حساب المدير من قبل — سجّل الدخول',
    );
  });
});

test('storage holds a salt and a hash, never the password', async () => {
  await with_admin();
  await accounts.add_user('eng', 'مهندس', 'another-pass', 'engineer');
  const stored = window.localStorage.getItem(USERS_KEY)!;
  expect(stored).not.toContain('secret-pass');
  expect(stored).not.toContain('another-pass');
  const users = JSON.parse(stored).users;
  expect(users[0].pw_salt).not.toBe(users[1].pw_salt);
  expect(accounts.list_users()[0]).not.toHaveProperty('pw_hash');
  expect(accounts.list_users()[0]).not.toHaveProperty('pw_salt');
});

describe('login', () => {
  test('ignores the case and the blanks around the user name', async () => {
    await with_admin();
    accounts.logout();
    expect(accounts.auth_state().user).toBeNull();
    const user = await accounts.login('  ADMIN  ', 'secret-pass');
    expect(user.username).toBe('Admin');
    expect(accounts.auth_state().user).toEqual(user);
    expect(accounts.list_users()[0].last_login).toMatch(/^\d{4}-\d{2}-\d{2} \d{2}:\d{2}$/);
  });

  test.each([
    ['admin', 'wrong-pass'],
    ['nobody', 'secret-pass'],
  ])('(%j, %j) is refused with one text', async (username, password) => {
    await with_admin();
    await expect(accounts.login(username, password)).rejects.toBe('اسم المستخدم أو كلمة السر غير صحيحة');
  });

  test('a stopped account is refused', async () => {
    await with_admin();
    await accounts.add_user('eng', 'مهندس', 'another-pass', 'engineer');
    accounts.update_user(2, { active: false });
    await expect(accounts.login('eng', 'another-pass')).rejects.toBe('هذا الحساب متوقف — تواصل مع مدير النظام');
  });
});

describe('accounts', () => {
  test('a user name is taken whatever its case and blanks', async () => {
    await with_admin();
    await expect(accounts.add_user(' admin ', 'x', 'another-pass', 'viewer')).rejects.toBe('اسم المستخدم هذا موجود من قبل');
  });

  test('new users get the next id', async () => {
    await with_admin();
    await accounts.add_user('a', 'أ', 'another-pass', 'viewer');
    await accounts.add_user('b', 'ب', 'another-pass', 'engineer');
    expect(accounts.list_users().map((u) => [u.id, u.role, u.last_login])).toEqual([
      [1, 'admin', expect.any(String)],
      [2, 'viewer', null],
      [3, 'engineer', null],
    ]);
  });

  test.each([
    [{ role: 'engineer' as const }],
    [{ active: false }],
  ])('nobody changes their own role or stops themselves: %j', async (update) => {
    await with_admin();
    expect(() => accounts.update_user(1, update)).toThrow(
      'لا يمكنك تغيير صلاحيتك أو إيقاف حسابك بنفسك — اطلب ذلك من مدير آخر',
    );
  });

  test('an update copies only the given fields', async () => {
    await with_admin();
    expect(accounts.update_user(1, { display_name: 'الجديد', role: 'admin' })).toMatchObject({
      display_name: 'الجديد',
      role: 'admin',
      active: true,
    });
    expect(() => accounts.update_user(9, { active: true })).toThrow('المستخدم غير موجود');
  });

  test('changing the own password', async () => {
    await with_admin();
    await expect(accounts.change_password('wrong-pass', 'fresh-pass')).rejects.toBe('كلمة السر الحالية غير صحيحة');
    await expect(accounts.change_password('secret-pass', 'short')).rejects.toBe('يجب ألا تقل كلمة السر عن 8 أحرف');
    await expect(accounts.change_password('secret-pass', 'secret-pass')).rejects.toBe('كلمة السر الجديدة مطابقة للقديمة');
    await accounts.change_password('secret-pass', 'fresh-pass');
    accounts.logout();
    await expect(accounts.login('admin', 'secret-pass')).rejects.toBeTruthy();
    await accounts.login('admin', 'fresh-pass');
  });

  test('an administrator sets another password', async () => {
    await with_admin();
    await accounts.add_user('eng', 'مهندس', 'another-pass', 'engineer');
    await expect(accounts.reset_user_password(2, 'short')).rejects.toBe('يجب ألا تقل كلمة السر عن 8 أحرف');
    await accounts.reset_user_password(2, 'third-pass');
    await accounts.login('eng', 'third-pass');
  });
});

test('unreadable storage counts as no users', () => {
  window.localStorage.setItem(USERS_KEY, '{not json');
  expect(accounts.auth_state()).toEqual({ needs_admin: true, user: null });
  window.localStorage.setItem(USERS_KEY, '[1,2]');
  expect(accounts.list_users()).toEqual([]);
});
