// The offline update in the program's page, against the real core through
// zorv-devhost-test (which trusts the RFC 8032 test key): the notice above
// the sign-in form and in the frame, the updates card, a start that fails,
// then the installation that ends the devhost.
import assert from 'node:assert/strict';
import { readFile, rm, stat } from 'node:fs/promises';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { artifacts_dir, launch_browser, start_devhost, test_key_devhost } from './harness.mjs';
import { write_update } from './update_files.mjs';

const PASSWORD = 'kuwait-2024';

async function exists(file) {
  return stat(file).then(
    () => true,
    () => false,
  );
}

describe('updates without a folder', () => {
  let host;
  let browser;

  before(async () => {
    host = await start_devhost([], { binary: test_key_devhost });
    browser = await launch_browser({ native_host: host });
  });
  after(async () => {
    await browser?.close();
    await host?.stop();
  });

  test('the card shows the folder and the button creates it', async () => {
    const { page } = browser;
    await page.goto(host.url);
    await page.getByLabel('كلمة السر (8 أحرف على الأقل)').fill(PASSWORD);
    await page.getByLabel('أكّد كلمة السر').fill(PASSWORD);
    await page.getByRole('button', { name: 'إنشاء الحساب والدخول' }).click();
    assert.equal(await page.getByRole('region', { name: 'يتوفر إصدار جديد' }).count(), 0);

    await page.getByRole('button', { name: 'النظام' }).click();
    await page.getByRole('button', { name: 'التحديثات' }).click();
    const folder = path.join(host.home, 'ZORV', 'Updates');
    await page.getByText(folder, { exact: true }).waitFor();
    await page.getByText('لا يوجد تحديث أحدث في المجلد حالياً.').waitFor();
    assert.equal(await exists(folder), false);
    await page.getByRole('button', { name: 'فتح مجلد التحديثات' }).click();
    for (let i = 0; i < 100 && !(await exists(folder)); ++i) await new Promise((r) => setTimeout(r, 50));
    assert.equal(await exists(folder), true);
  });
});

describe('an update in the folder', () => {
  let host;
  let browser;
  let page;
  let updates;

  before(async () => {
    host = await start_devhost([], { binary: test_key_devhost });
    updates = path.join(host.home, 'ZORV', 'Updates');
    // The first installer cannot start: it is no program.
    await write_update(updates, { installer: 'not a program\n' });
    await write_update(updates, { file: 'broken.zvupdate', setup: 'other.run', version: '2.0.0' });
    await rm(path.join(updates, 'other.run'));
    browser = await launch_browser({ native_host: host });
    page = browser.page;
  });
  after(async () => {
    await browser?.close();
    await host?.stop();
  });

  const bar = () => page.getByRole('region', { name: 'يتوفر إصدار جديد' });

  test('the notice stands above the sign-in form and can be hidden', async () => {
    await page.goto(host.url);
    await page.getByRole('form', { name: 'أول تشغيل — حساب المدير' }).waitFor();
    await bar().waitFor();
    assert.equal(
      (await bar().locator('.update-text').textContent()).trim(),
      'يتوفر إصدار جديد 1.0.0 (الحالي 0.9.1، صدر 05/01/2024) — إصلاحات في الحصر',
    );
    await bar().getByRole('button', { name: 'إخفاء' }).click();
    assert.equal(await bar().count(), 0);
  });

  test('in the frame the notice comes back, and the card lists the found and the refused', async () => {
    await page.getByLabel('كلمة السر (8 أحرف على الأقل)').fill(PASSWORD);
    await page.getByLabel('أكّد كلمة السر').fill(PASSWORD);
    await page.getByRole('button', { name: 'إنشاء الحساب والدخول' }).click();
    await bar().waitFor();

    await page.getByRole('button', { name: 'النظام' }).click();
    await page.getByRole('button', { name: 'التحديثات' }).click();
    await page.getByText(updates, { exact: true }).waitFor();
    await page.getByText('✓ يوجد الإصدار 1.0.0 في المجلد.').waitFor();
    assert.equal(
      await page.getByText(/ملفات مرفوضة/).textContent(),
      'ملفات مرفوضة: broken.zvupdate: ملف المثبّت «other.run» غير موجود في المجلد',
    );
  });

  test('an installer that cannot start shows its text under the notice', async () => {
    await bar().getByRole('button', { name: 'تحديث', exact: true }).click();
    await bar().getByText('سيُغلق البرنامج ويُثبَّت التحديث ثم يُفتح من جديد. بياناتك لا تتأثر.').waitFor();
    await bar().getByRole('button', { name: 'تحديث الآن' }).click();
    await bar().getByRole('alert').getByText('تعذّر تشغيل المثبّت: Exec format error').waitFor();
    await bar().getByRole('button', { name: 'تحديث الآن' }).waitFor();
  });

  test('installing starts the installer with its switches and ends the program', async () => {
    // The same version again, now with an installer that runs.
    await write_update(updates);
    await bar().getByRole('button', { name: 'تحديث الآن' }).click();
    await bar().getByText('جارٍ التحديث… سيُغلق البرنامج ثم يُفتح من جديد تلقائياً.').waitFor();
    await page.screenshot({ path: path.join(artifacts_dir, 'update-installing.png') });
    assert.equal(await host.exited, 0);
    const record = (await readFile(path.join(host.home, 'installer-record'), 'utf8')).split('\n');
    assert.deepEqual(record.slice(0, 5), [
      '/P',
      '/UPDATE',
      '/R',
      '/AllUsers',
      path.join(host.home, 'run', 'zorv', 'ZORV_update_1.0.0.run'),
    ]);
  });
});
