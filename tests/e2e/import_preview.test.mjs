// The CAD import in the browser preview: the page as the development server
// serves it (its origin, no window.__ZORV__) runs and applies its import
// through zorv-devhost --engine on 127.0.0.1:5181, and reaches nothing of the
// program's own routes; fetching the newest export is refused as the preview
// cannot read the CAD folder.
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { expect_accessible, launch_browser, start_devhost } from './harness.mjs';
import { ADMIN, screenshot } from './session.mjs';

const EXPORT = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'fixtures', 'cad_export', 'two_floors');
// The development server's address, the one origin the engine answers.
const DEV_SERVER = 'http://127.0.0.1:5180';
const PASSWORD = 'preview-pass';
const NOT_SIGNED_IN = 'يجب تسجيل الدخول أولاً';
const LATEST_REFUSED = 'جلب آخر تصدير يعمل داخل البرنامج فقط — في المعاينة اختر الملفين يدوياً.';

/**
 * Serves the devhost's built page from the development server's address,
 * as that server would: from a loopback socket (chromium lets only a page
 * of the loopback space call the engine) and with no content policy (the
 * devhost's is the program's own, which keeps the page to its origin).
 */
async function serve_as_dev_server(host) {
  const server = createServer(async (request, response) => {
    const answer = await fetch(host.url + request.url);
    const headers = Object.fromEntries([...answer.headers].filter(([name]) => name !== 'content-security-policy'));
    response.writeHead(answer.status, headers).end(Buffer.from(await answer.arrayBuffer()));
  });
  await new Promise((listening, failed) => server.once('error', failed).listen(5180, '127.0.0.1', listening));
  return () => new Promise((closed) => server.close(closed));
}

describe('the CAD import in the browser preview', () => {
  let host;
  let browser;
  let page;
  let stop_dev_server;
  const engine_calls = [];
  const program_calls = [];

  before(async () => {
    host = await start_devhost(['--engine']);
    browser = await launch_browser();
    page = browser.page;
    stop_dev_server = await serve_as_dev_server(host);
    page.on('response', (response) => {
      const url = new URL(response.url());
      if (url.origin === host.engine && url.pathname.startsWith('/import_')) {
        engine_calls.push({ route: url.pathname, status: response.status(), origin: response.headers()['access-control-allow-origin'] });
      }
      if (url.pathname.startsWith('/zorv/')) program_calls.push(response.url());
    });

    await page.goto(DEV_SERVER);
    await page.getByLabel('كلمة السر (8 أحرف على الأقل)').fill(PASSWORD);
    await page.getByLabel('أكّد كلمة السر').fill(PASSWORD);
    await page.getByRole('button', { name: 'إنشاء الحساب والدخول' }).click();
    await page.getByRole('button', { name: '+ مشروع جديد' }).click();
    const dialog = page.getByRole('dialog', { name: 'مشروع جديد' });
    await dialog.getByLabel('اسم المشروع').fill('برج المعاينة');
    await dialog.getByRole('button', { name: 'إنشاء وفتح' }).click();
    await page.getByRole('heading', { level: 2, name: 'برج المعاينة' }).waitFor();
    await page.locator('nav.nav-tree button', { hasText: 'الاستيراد من الأوتوكاد' }).first().click();
    await page.getByRole('heading', { level: 2, name: /1\. الملفات/ }).waitFor();
  });

  after(async () => {
    await browser?.close();
    await stop_dev_server?.();
    await host?.stop();
  });

  const screen = () => page.locator('.import-screen');

  async function apply_through_confirmation() {
    const apply = screen().getByRole('button', { name: 'إضافة إلى المشروع' });
    await page.waitForFunction((element) => !element.disabled, await apply.elementHandle());
    await apply.click();
    await page.getByRole('dialog', { name: 'توجد أخطاء لم تُصحَّح' }).getByRole('button', { name: 'إضافة رغم ذلك' }).click();
  }

  test('picked files run through the engine', async () => {
    await screen().getByLabel('quantities.csv').setInputFiles(path.join(EXPORT, 'quantities.csv'));
    await screen().getByLabel('tables_raw.csv').setInputFiles(path.join(EXPORT, 'tables_raw.csv'));
    await screen().getByRole('heading', { name: /2\. الملخص/ }).waitFor();
    await screen().getByText('جدول الأعمدة').first().waitFor();
    await screenshot(page, 'import-preview-engine');
    await expect_accessible(page, 'import screen in the preview');
    assert.ok(engine_calls.length > 0);
    for (const call of engine_calls) assert.deepEqual(call, { route: '/import_run', status: 200, origin: DEV_SERVER });
  });

  test('fetching the newest export shows the preview\'s refusal', async () => {
    await screen().getByRole('button', { name: 'جلب آخر تصدير من الأوتوكاد' }).click();
    await screen().getByRole('status').getByText(LATEST_REFUSED, { exact: true }).waitFor();
    await screenshot(page, 'import-preview-latest');
    await expect_accessible(page, 'import screen in the preview, newest export refused');
  });

  // The engine's routes carry no token: the core still wants its own
  // signed-in editor for an apply, which the preview's accounts are not.
  test('an apply is refused until the core has a signed-in editor, then lands in the browser\'s project', async () => {
    await apply_through_confirmation();
    await screen().getByRole('alert').getByText(NOT_SIGNED_IN, { exact: true }).waitFor();
    assert.deepEqual(engine_calls.at(-1), { route: '/import_apply', status: 422, origin: DEV_SERVER });

    assert.ok('ok' in (await host.call('create_admin', ADMIN)));
    await apply_through_confirmation();
    await screen().getByRole('status').getByText(/تمت إضافة الكميات إلى المشروع/).waitFor();
    assert.deepEqual(engine_calls.at(-1), { route: '/import_apply', status: 200, origin: DEV_SERVER });
    await page.keyboard.press('Control+s');
    const saved = await page.waitForFunction(() => {
      const columns = JSON.parse(localStorage.getItem('zt-preview-store')).items[0].project.columns ?? [];
      return columns.length > 0 && columns;
    });
    const columns = await saved.jsonValue();
    assert.equal(columns.length, 1);
    assert.notEqual(columns[0].src, '', 'the rows are tagged as imported');
  });

  test('nothing reached the program\'s routes, and the page threw no error', () => {
    assert.deepEqual(program_calls, []);
    assert.deepEqual(browser.page_errors, []);
  });
});
