// The program's first screens in headless chromium, against the real core
// through zorv-devhost, on a fresh home: from the splash to the first
// administrator, signing out and in, and the theme across a reload.
import assert from 'node:assert/strict';
import { mkdir, stat, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { artifacts_dir, launch_browser, start_devhost } from './harness.mjs';

const PASSWORD = 'kuwait-2024';

describe('first screens in the program', () => {
  let host;
  let browser;
  let page;

  before(async () => {
    host = await start_devhost();
    browser = await launch_browser({ native_host: host });
    page = browser.page;
  });

  after(async () => {
    await browser?.close();
    await host?.stop();
  });

  const form = (title) => page.getByRole('form', { name: title });
  const first_admin_form = () => form('أول تشغيل — حساب المدير');
  const login_form = () => form('تسجيل الدخول');
  const sidebar = () => page.locator('aside.sidebar');

  async function expect_frame_for_administrator() {
    await sidebar().getByText('مدير النظام', { exact: true }).waitFor();
    await sidebar().getByText('مدير', { exact: true }).waitFor();
    await page.getByRole('heading', { level: 1, name: 'الرئيسية', exact: true }).waitFor();
  }

  test('the splash shows the brand and the running version, then the first-administrator form', async () => {
    await page.goto(host.url);
    const splash = page.getByRole('status', { name: 'ZORV' });
    await splash.getByText('QUANTITY TAKEOFF • حصر الكميات').waitFor();
    await splash.getByText('v0.9.1', { exact: true }).waitFor();
    await first_admin_form().waitFor();
    assert.equal(await page.getByLabel('اسم المستخدم').inputValue(), 'admin');
    assert.equal(await page.getByLabel('الاسم الظاهر').inputValue(), 'مدير النظام');
    await page.getByText('جميع البيانات محفوظة على هذا الجهاز').waitFor();
  });

  test('a password of seven characters is refused by the page and creates nobody', async () => {
    await page.getByLabel('كلمة السر (8 أحرف على الأقل)').fill('1234567');
    await page.getByLabel('أكّد كلمة السر').fill('1234567');
    await page.getByRole('button', { name: 'إنشاء الحساب والدخول' }).click();
    await page.getByRole('alert').getByText('يجب ألا تقل كلمة السر عن 8 أحرف').waitFor();
    assert.deepEqual(await host.call('auth_state'), { ok: { needs_admin: true, user: null } });
  });

  test('the first administrator is created in the core and lands in the frame', async () => {
    await page.getByLabel('كلمة السر (8 أحرف على الأقل)').fill(PASSWORD);
    await page.getByLabel('أكّد كلمة السر').fill(PASSWORD);
    await page.getByRole('button', { name: 'إنشاء الحساب والدخول' }).click();
    await expect_frame_for_administrator();

    const { ok: auth } = await host.call('auth_state');
    assert.equal(auth.needs_admin, false);
    assert.equal(auth.user.username, 'admin');
    assert.equal(auth.user.role, 'admin');
  });

  test('signing out shows the login form and ends the session in the core', async () => {
    await sidebar().getByRole('button', { name: 'تسجيل الخروج' }).click();
    await login_form().waitFor();
    // The page shows the form at once and tells the core without waiting:
    // the session ends in the core a moment later.
    let auth;
    for (let tries = 0; tries < 50; tries += 1) {
      auth = await host.call('auth_state');
      if (auth.ok?.user === null) break;
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    assert.deepEqual(auth, { ok: { needs_admin: false, user: null } });
  });

  test('a wrong password shows the core\'s refusal and keeps the form', async () => {
    await page.getByLabel('اسم المستخدم').fill('admin');
    await page.getByLabel('كلمة السر', { exact: true }).fill('not-the-password');
    await page.getByRole('button', { name: 'دخول', exact: true }).click();
    await page.getByRole('alert').getByText('اسم المستخدم أو كلمة السر غير صحيحة').waitFor();
    await login_form().waitFor();
    assert.equal(await page.getByLabel('اسم المستخدم').inputValue(), 'admin');
  });

  test('signing in, with the name in capitals and spaces around it, opens the frame with nothing waiting', async () => {
    const pulls = ['take_open_file', 'take_cad_send'].map((cmd) =>
      page.waitForResponse((response) => response.url().endsWith('/zorv/invoke') && response.request().postDataJSON().cmd === cmd),
    );
    await page.getByLabel('اسم المستخدم').fill('  ADMIN ');
    await page.getByLabel('كلمة السر', { exact: true }).fill(PASSWORD);
    await page.getByRole('button', { name: 'دخول', exact: true }).click();
    await expect_frame_for_administrator();
    for (const pull of pulls) assert.deepEqual(await (await pull).json(), { ok: null });
  });

  test('a screenshot of the frame is kept as a test artifact', async () => {
    await mkdir(artifacts_dir, { recursive: true });
    const picture = path.join(artifacts_dir, 'frame.png');
    await page.screenshot({ path: picture });
    assert.ok((await stat(picture)).size > 10_000, 'the screenshot holds a drawn frame');
  });

  test('a theme chosen in the frame is kept across a reload, and so is the session', async () => {
    const dark = sidebar().getByRole('radio', { name: 'داكن' });
    await dark.click();
    assert.equal(await page.locator('html').getAttribute('data-theme'), 'dark');

    await page.reload();
    await expect_frame_for_administrator();
    assert.equal(await page.locator('html').getAttribute('data-theme'), 'dark');
    assert.equal(await sidebar().getByRole('radio', { name: 'داكن' }).getAttribute('aria-checked'), 'true');
  });

  test('a CAD export handed to a second launch reaches the signed-in page through the event stream', async () => {
    const folder = path.join(host.home, 'ZORV', 'CAD', 'برج-الاختبار');
    await mkdir(folder, { recursive: true });
    await writeFile(path.join(folder, 'quantities.csv'), 'TYPE,FLOOR\n');
    await host.second_launch('--cad-send', folder);

    const notice = page.getByText('وصل من الأوتوكاد تصدير المشروع «برج-الاختبار» — افتح المشروع اللي هيتضاف فيه');
    await notice.waitFor();
    await page.getByRole('button', { name: 'تجاهل', exact: true }).click();
    await notice.waitFor({ state: 'detached' });
  });

  test('the page threw no uncaught error', () => {
    assert.deepEqual(browser.page_errors, []);
  });
});
