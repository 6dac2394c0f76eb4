// Project documents in the program, in headless chromium against the real
// core through zorv-devhost, on a fresh home: a document handed to a second
// launch is imported and opened once somebody is signed in, and the project
// list's two buttons save a project as a document and open it again (in the
// browser preview they say that only the program can).
import assert from 'node:assert/strict';
import { mkdir, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { launch_browser, start_devhost } from './harness.mjs';

const PASSWORD = 'kuwait-2024';

function document_of(name) {
  return JSON.stringify({ format: 'zt-project', version: 1, project: { info: { name } } });
}

describe('project documents in the program', () => {
  let host;
  let browser;
  let page;
  let desktop;

  before(async () => {
    host = await start_devhost();
    browser = await launch_browser({ native_host: host });
    page = browser.page;
    desktop = path.join(host.home, 'Desktop');
    await mkdir(desktop);
  });

  after(async () => {
    await browser?.close();
    await host?.stop();
  });

  const dashboard_of = (name) => page.locator('.main-column').getByText(name, { exact: true }).first();
  const project_names = async () => (await host.call('list_projects')).ok.map((row) => row.name).sort();

  test('a document handed over while nobody is signed in opens after the first sign-in', async () => {
    await writeFile(path.join(desktop, 'فيلا.zvproj'), document_of('فيلا الشرق'));
    await page.goto(host.url);
    await page.getByRole('form', { name: 'أول تشغيل — حساب المدير' }).waitFor();
    // Relative to the folder the second launch was started in, not the core's.
    await host.second_launch_in(desktop, 'فيلا.zvproj');

    await page.getByLabel('كلمة السر (8 أحرف على الأقل)').fill(PASSWORD);
    await page.getByLabel('أكّد كلمة السر').fill(PASSWORD);
    await page.getByRole('button', { name: 'إنشاء الحساب والدخول' }).click();
    await page.getByRole('heading', { level: 1, name: 'لوحة المشروع', exact: true }).waitFor();
    await dashboard_of('فيلا الشرق').waitFor();
    assert.deepEqual(await project_names(), ['فيلا الشرق']);
    assert.deepEqual(await host.call('take_open_file'), { ok: null });
  });

  test('a document handed over while signed in opens as another project on the event', async () => {
    await writeFile(path.join(desktop, 'برج.ZVPROJ'), document_of('برج الخليج'));
    await host.second_launch_in(desktop, 'برج.ZVPROJ');
    await dashboard_of('برج الخليج').waitFor();
    assert.deepEqual(await project_names(), ['برج الخليج', 'فيلا الشرق']);
  });

  test('a document that cannot be read leaves its reason in the error bar', async () => {
    await writeFile(path.join(desktop, 'تالف.zvproj'), '{"format":"zt-project"}');
    await host.second_launch_in(desktop, 'تالف.zvproj');
    await page
      .getByRole('alert')
      .getByText('الملف ليس ملف مشروع ZORV: missing field `version` at line 1 column 23')
      .waitFor();
    assert.equal((await project_names()).length, 2);
  });

  test('the list saves a project as a document and opens it as a second project', async () => {
    await page.getByRole('button', { name: 'الرئيسية' }).first().click();

    const target = path.join(host.home, 'نسخة.zvproj');
    await host.queue_dialog(target);
    await page.getByRole('row').filter({ hasText: 'فيلا الشرق' }).getByRole('button', { name: 'حفظ كملف' }).click();
    await page.getByText(`✓ تم حفظ المشروع كملف: ${target}`).waitFor();
    await page.evaluate(async () => {
      window.__opened = [];
      await window.__ZORV__.listen('open_path', (p) => window.__opened.push(p));
    });
    await page.getByRole('button', { name: 'فتح المجلد' }).click();
    await page.waitForFunction(() => window.__opened.length > 0);
    assert.deepEqual(await page.evaluate(() => window.__opened), [path.dirname(target)]);
    await page.getByRole('button', { name: 'إغلاق' }).click();

    // Cancelled dialogs answer nothing and show nothing.
    for (const [button, command] of [
      [page.getByRole('row').filter({ hasText: 'فيلا الشرق' }).getByRole('button', { name: 'حفظ كملف' }), 'save_project_file'],
      [page.getByRole('button', { name: 'فتح ملف مشروع' }), 'open_project_file'],
    ]) {
      await host.queue_dialog('cancel');
      const answered = page.waitForResponse((r) => r.url().endsWith('/zorv/invoke') && r.request().postDataJSON().cmd === command);
      await button.click();
      assert.deepEqual(await (await answered).json(), { ok: null });
      assert.equal(await page.locator('.bar-ok, .bar-error').count(), 0, command);
    }

    await host.queue_dialog(target);
    await page.getByRole('button', { name: 'فتح ملف مشروع' }).click();
    await page.getByRole('heading', { level: 1, name: 'لوحة المشروع', exact: true }).waitFor();
    assert.deepEqual(await project_names(), ['برج الخليج', 'فيلا الشرق', 'فيلا الشرق']);
  });

  test('a second launch while the open project has unsaved changes asks about them before opening', async () => {
    await page.locator('aside.sidebar').getByRole('button', { name: 'المشروع والقسيمة' }).click();
    await page.getByLabel('رقم القسيمة').fill('42');
    await page.getByText('تغييرات غير محفوظة').first().waitFor();

    await writeFile(path.join(desktop, 'سور.zvproj'), document_of('سور المزرعة'));
    await host.second_launch_in(desktop, 'سور.zvproj');
    const question = page.getByRole('dialog', { name: 'تغييرات غير محفوظة' });
    await question.waitFor();
    // Imported already, opened only once the question is answered.
    assert.ok((await project_names()).includes('سور المزرعة'));
    await question.getByRole('button', { name: 'تجاهل التغييرات' }).click();
    await dashboard_of('سور المزرعة').waitFor();
  });

  test('the page threw no uncaught error', () => {
    assert.deepEqual(browser.page_errors, []);
  });
});

describe('project documents in the browser preview', () => {
  let host;
  let browser;
  let page;

  before(async () => {
    host = await start_devhost();
    browser = await launch_browser();
    page = browser.page;
  });

  after(async () => {
    await browser?.close();
    await host?.stop();
  });

  test("the list's document buttons say that only the program can use them", async () => {
    await page.goto(host.url);
    await page.getByLabel('كلمة السر (8 أحرف على الأقل)').fill(PASSWORD);
    await page.getByLabel('أكّد كلمة السر').fill(PASSWORD);
    await page.getByRole('button', { name: 'إنشاء الحساب والدخول' }).click();
    await page.getByRole('heading', { level: 1, name: 'الرئيسية', exact: true }).waitFor();
    await page.getByRole('button', { name: 'فتح ملف مشروع' }).click();
    await page.getByRole('alert').getByText('فتح ملف مشروع يعمل داخل البرنامج فقط.').waitFor();
    const save_button = page.getByRole('button', { name: 'حفظ كملف' }).first();
    if ((await save_button.count()) === 0) return;
    await save_button.click();
    await page.getByRole('alert').getByText('حفظ المشروع كملف يعمل داخل البرنامج فقط.').waitFor();
  });

  test('the page threw no uncaught error', () => {
    assert.deepEqual(browser.page_errors, []);
  });
});
