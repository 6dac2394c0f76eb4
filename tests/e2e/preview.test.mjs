// The same front-end as a plain browser's preview: served by zorv-devhost
// without window.__ZORV__, it keeps its accounts in the browser and never
// calls the core.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { expect_accessible, launch_browser, start_devhost } from './harness.mjs';

const PREVIEW_NOTICE = 'وضع المعاينة — البيانات في المتصفح فقط';
const PASSWORD = 'preview-pass';

describe('first screens in the browser preview', () => {
  let host;
  let browser;
  let page;
  const command_requests = [];

  before(async () => {
    host = await start_devhost();
    browser = await launch_browser();
    page = browser.page;
    page.on('request', (request) => {
      if (new URL(request.url()).pathname.startsWith('/zorv/')) command_requests.push(request.url());
    });
  });

  after(async () => {
    await browser?.close();
    await host?.stop();
  });

  const sidebar = () => page.locator('aside.sidebar');

  test('the first-administrator form carries the preview notice', async () => {
    await page.goto(host.url);
    await page.getByRole('form', { name: 'أول تشغيل — حساب المدير' }).waitFor();
    await page.locator('.login-note').getByText(PREVIEW_NOTICE).waitFor();
    await expect_accessible(page, 'preview first-administrator form');
  });

  test('a preview administrator lands in the frame, which shows the preview badge', async () => {
    await page.getByLabel('كلمة السر (8 أحرف على الأقل)').fill(PASSWORD);
    await page.getByLabel('أكّد كلمة السر').fill(PASSWORD);
    await page.getByRole('button', { name: 'إنشاء الحساب والدخول' }).click();
    await sidebar().getByText('مدير النظام', { exact: true }).waitFor();
    await page.locator('.top-bar').getByText(PREVIEW_NOTICE).waitFor();
    await expect_accessible(page, 'preview frame');

    const stored = await page.evaluate(() => localStorage.getItem('zt-preview-users'));
    assert.ok(!stored.includes(PASSWORD), 'the password is not kept in any readable form');
    const { users, me } = JSON.parse(stored);
    assert.equal(users.length, 1);
    assert.equal(users[0].username, 'admin');
    assert.equal(me, users[0].id);
  });

  test('the preview account signs in again after signing out', async () => {
    await sidebar().getByRole('button', { name: 'تسجيل الخروج' }).click();
    await page.getByRole('form', { name: 'تسجيل الدخول' }).waitFor();
    await page.getByLabel('اسم المستخدم').fill(' Admin ');
    await page.getByLabel('كلمة السر', { exact: true }).fill(PASSWORD);
    await page.getByRole('button', { name: 'دخول', exact: true }).click();
    await sidebar().getByText('مدير النظام', { exact: true }).waitFor();
  });

  test('nothing in the preview reached the core, and the page threw no error', () => {
    assert.deepEqual(command_requests, []);
    assert.deepEqual(browser.page_errors, []);
  });
});
