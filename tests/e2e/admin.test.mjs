// The administrators' screens in headless chromium against the real core:
// accounts added, edited, stopped and reset; backups made, set and restored.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { before, describe, test } from 'node:test';
import { ADMIN, core, nav, screenshot, sidebar, use_signed_in_page, title } from './session.mjs';

describe('users and backups', () => {
  const session = use_signed_in_page();
  let host;
  let browser;
  let page;

  before(async () => {
    ({ host, browser, page } = session);
  });

  const user_row = (name) => page.locator('tbody tr').filter({ hasText: name });
  const ok_bar = (text) => page.getByRole('status').getByText(text, { exact: true }).waitFor();
  const alert = (text) => page.getByRole('alert').getByText(text, { exact: true }).waitFor();
  const users_in_core = async () => core(host, 'list_users');

  async function open_system(entry) {
    if (!(await sidebar(page).getByRole('button', { name: entry, exact: true }).isVisible())) {
      await sidebar(page).getByRole('button', { name: 'النظام' }).click();
    }
    await nav(page, entry);
  }

  test('adding: mismatched passwords send nothing, the core refuses seven characters, then the account is made', async () => {
    await open_system('المستخدمون والصلاحيات');
    await title(page, 'المستخدمون والصلاحيات');
    await page.getByRole('button', { name: '+ مستخدم جديد' }).click();
    const dialog = page.getByRole('dialog', { name: 'مستخدم جديد' });
    await dialog.getByLabel('اسم الدخول').fill('sara');
    await dialog.getByLabel('الاسم الظاهر').fill('سارة');
    await dialog.getByLabel('كلمة السر (8 أحرف على الأقل)').fill('1234567');
    await dialog.getByLabel('تأكيد كلمة السر').fill('7654321');
    await dialog.getByRole('button', { name: 'إضافة' }).click();
    await dialog.getByRole('alert').getByText('كلمتا السر غير متطابقتين').waitFor();
    assert.equal((await users_in_core()).length, 1);

    await dialog.getByLabel('تأكيد كلمة السر').fill('1234567');
    await dialog.getByRole('button', { name: 'إضافة' }).click();
    await dialog.getByRole('alert').getByText('يجب ألا تقل كلمة السر عن 8 أحرف').waitFor();
    assert.equal((await users_in_core()).length, 1);

    await dialog.getByLabel('كلمة السر (8 أحرف على الأقل)').fill('sara-pass-1');
    await dialog.getByLabel('تأكيد كلمة السر').fill('sara-pass-1');
    await dialog.getByRole('button', { name: 'إضافة' }).click();
    await ok_bar('✓ تمت إضافة «sara»');
    await user_row('sara').waitFor();
    assert.match(await user_row('sara').innerText(), /مهندس/);
  });

  test('editing, stopping and reactivating; the own row has no stop button', async () => {
    assert.equal(await user_row('admin').getByRole('button', { name: 'إيقاف' }).count(), 0);
    await user_row('sara').getByRole('button', { name: 'تعديل' }).click();
    const dialog = page.getByRole('dialog', { name: 'تعديل «sara»' });
    await dialog.getByLabel('الاسم الظاهر').fill('م. سارة');
    await dialog.getByLabel('الصلاحية').selectOption('viewer');
    await dialog.getByRole('button', { name: 'حفظ' }).click();
    await ok_bar('✓ تم تعديل «sara»');
    let sara = (await users_in_core()).find((u) => u.username === 'sara');
    assert.deepEqual([sara.display_name, sara.role], ['م. سارة', 'viewer']);

    await user_row('sara').getByRole('button', { name: 'إيقاف' }).click();
    await ok_bar('✓ تم إيقاف حساب «sara»');
    assert.equal((await users_in_core()).find((u) => u.username === 'sara').active, false);
    await user_row('sara').getByRole('button', { name: 'تفعيل' }).click();
    await ok_bar('✓ تم تفعيل حساب «sara»');
    assert.equal((await users_in_core()).find((u) => u.username === 'sara').active, true);
    await screenshot(page, 'users');
  });

  test("another user's password set by the administrator lets that user sign in", async () => {
    await user_row('sara').getByRole('button', { name: 'كلمة السر' }).click();
    const dialog = page.getByRole('dialog', { name: 'كلمة سر جديدة لـ «sara»' });
    assert.equal(await dialog.getByLabel('كلمة السر الحالية').count(), 0);
    await dialog.getByLabel('الجديدة (8 أحرف على الأقل)').fill('fresh-pass-2');
    await dialog.getByLabel('تأكيد الجديدة').fill('fresh-pass-2');
    await dialog.getByRole('button', { name: 'حفظ' }).click();
    await ok_bar('✓ تم تغيير كلمة السر');

    await sidebar(page).getByRole('button', { name: 'تسجيل الخروج' }).click();
    await page.getByLabel('اسم المستخدم').fill('sara');
    await page.getByLabel('كلمة السر', { exact: true }).fill('fresh-pass-2');
    await page.getByRole('button', { name: 'دخول', exact: true }).click();
    await sidebar(page).getByText('م. سارة', { exact: true }).waitFor();
    await sidebar(page).getByText('اطلاع فقط', { exact: true }).waitFor();

    await sidebar(page).getByRole('button', { name: 'تسجيل الخروج' }).click();
    await page.getByLabel('اسم المستخدم').fill(ADMIN.username);
    await page.getByLabel('كلمة السر', { exact: true }).fill(ADMIN.password);
    await page.getByRole('button', { name: 'دخول', exact: true }).click();
    await title(page, 'الرئيسية');
  });

  test('backups: one now, the list, the daily switch, a refused kept count, a cancelled save elsewhere', async () => {
    await open_system('النسخ الاحتياطي');
    await title(page, 'النسخ الاحتياطي والاسترجاع');
    const before = (await core(host, 'list_backups')).length;
    await page.getByRole('button', { name: 'نسخة احتياطية الآن' }).click();
    await page.getByRole('status').getByText('✓ تم حفظ النسخة: ', { exact: false }).waitFor();
    await page.locator('tbody tr').nth(before).waitFor();
    assert.equal((await core(host, 'list_backups')).length, before + 1);

    await page.getByRole('checkbox', { name: 'نسخة تلقائية مرة في اليوم عند أول دخول' }).click();
    await ok_bar('✓ تم حفظ إعدادات النسخ التلقائي');
    assert.equal((await core(host, 'backup_settings')).auto, false);

    const keep = page.getByLabel('عدد النسخ التلقائية المحفوظة');
    await keep.fill('0');
    await keep.blur();
    await alert('عدد النسخ التلقائية من 1 إلى 365');
    assert.equal(await keep.inputValue(), '0');
    assert.equal((await core(host, 'backup_settings')).keep, 14);

    await host.queue_dialog('cancel');
    const answered = page.waitForResponse(
      (r) => r.url().endsWith('/zorv/invoke') && r.request().postDataJSON().cmd === 'backup_to_file',
    );
    await page.getByRole('button', { name: 'حفظ نسخة في مكان آخر…' }).click();
    assert.deepEqual(await (await answered).json(), { ok: null });
    await page.getByRole('button', { name: 'نسخة احتياطية الآن' }).and(page.locator(':enabled')).waitFor();
    assert.equal(await page.getByRole('status').count(), 0);
    assert.equal(await page.getByRole('alert').count(), 0);
    await screenshot(page, 'backups');
  });

  test('a restore with unsaved changes asks about them first, then ends at the login form with the notice', async () => {
    const id = await core(host, 'new_project', { name: 'Villa' });
    await nav(page, 'الرئيسية');
    await page.locator('.project-list tbody tr').filter({ hasText: 'Villa' }).getByRole('button', { name: 'فتح' }).click();
    await title(page, 'لوحة المشروع');
    await page.getByRole('button', { name: 'تعديل بيانات المشروع' }).click();
    await page.getByLabel('رقم القسيمة').fill('142');

    await open_system('النسخ الاحتياطي');
    await page.locator('tbody tr').first().getByRole('button', { name: 'استرجاع' }).click();
    await page.getByRole('dialog', { name: 'استرجاع نسخة احتياطية' }).getByRole('button', { name: 'استرجاع' }).click();
    const question = page.getByRole('dialog', { name: 'تغييرات غير محفوظة' });
    await question.getByRole('button', { name: 'حفظ ومتابعة' }).click();

    const notice = page.getByText(/^✓ تم الاسترجاع \(\d+ مشروع\)\. نسخة من البيانات السابقة محفوظة في: .+ — سجّل الدخول من جديد\.$/);
    await notice.waitFor();
    await page.getByRole('form', { name: 'تسجيل الدخول' }).waitFor();
    const safety_copy = / في: (.+) — /.exec(await notice.innerText())[1];
    assert.ok(existsSync(safety_copy), safety_copy);
    assert.deepEqual(await host.call('auth_state'), { ok: { needs_admin: false, user: null } });
    // the saved change went into the data that the safety copy holds, not into the restored data
    await core(host, 'login', { username: ADMIN.username, password: ADMIN.password });
    assert.ok(!(await core(host, 'list_projects')).some((p) => p.id === id));
  });

  test('the page threw no uncaught error', () => {
    assert.deepEqual(browser.page_errors, []);
  });
});
