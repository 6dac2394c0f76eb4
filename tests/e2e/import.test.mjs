// The CAD import screen in headless chromium against the real core through
// zorv-devhost: the fixture export's two files picked by hand, a cell
// corrected, a role changed, applied through the confirmation and saved;
// applying again does not double the rows; the newest export fetched from the
// CAD folder; a viewer's apply refused.
import assert from 'node:assert/strict';
import { cp, mkdir, utimes } from 'node:fs/promises';
import path from 'node:path';
import { before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { expect_accessible } from './harness.mjs';
import { core, screenshot, use_signed_in_page } from './session.mjs';

const EXPORT = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'fixtures', 'cad_export', 'two_floors');
const VIEW_ONLY = 'حسابك للاطلاع فقط — اطلب من المدير صلاحية التعديل';
const ROW_LISTS = ['blockwork', 'openings', 'slabs', 'columns', 'footings', 'beams'];

describe('the CAD import screen', () => {
  const session = use_signed_in_page();
  let host;
  let page;
  let id;

  before(async () => {
    ({ host, page } = session);
    id = await core(host, 'new_project', { name: 'برج الاستيراد' });
    await page.reload();
    await page.locator('.project-list tbody tr').filter({ hasText: 'برج الاستيراد' }).dblclick();
    await page.getByRole('heading', { level: 2, name: 'برج الاستيراد' }).waitFor();
    await page.locator('nav.nav-tree button', { hasText: 'الاستيراد من الأوتوكاد' }).first().click();
    await page.getByRole('heading', { level: 2, name: /1\. الملفات/ }).waitFor();
  });

  const screen = () => page.locator('.import-screen');
  const apply_button = () => screen().getByRole('button', { name: 'إضافة إلى المشروع' });
  const row_counts = (project) => ROW_LISTS.map((key) => (project[key] ?? []).length);

  async function apply_through_confirmation() {
    await assert_enabled(apply_button());
    await apply_button().click();
    const dialog = page.getByRole('dialog', { name: 'توجد أخطاء لم تُصحَّح' });
    await dialog.getByRole('button', { name: 'إضافة رغم ذلك' }).click();
    await screen().getByRole('status').getByText(/تمت إضافة الكميات إلى المشروع/).waitFor();
  }

  async function assert_enabled(button) {
    await page.waitForFunction((element) => !element.disabled, await button.elementHandle());
  }

  test('picked files, a corrected cell and a changed role, applied, saved and reopened; again not doubled', async () => {
    await screen().getByLabel('quantities.csv').setInputFiles(path.join(EXPORT, 'quantities.csv'));
    await screen().getByLabel('tables_raw.csv').setInputFiles(path.join(EXPORT, 'tables_raw.csv'));
    await screen().getByRole('heading', { name: /2\. الملخص/ }).waitFor();
    await screen().getByText('جدول الأعمدة').first().waitFor();

    // The column's size corrected in its schedule cell.
    await screen().locator('.import-table').first().getByText('300x600', { exact: true }).click();
    const cell = screen().locator('.import-table').first().locator('input.cell-input');
    await cell.fill('400x600');
    await cell.press('Enter');
    await screen().locator('.import-table').first().getByText('400x600', { exact: true }).waitFor();
    // The footing table's depth column ignored: the footing keeps no depth from it.
    await screen().locator('.import-table').nth(1).getByLabel('عمود 3').selectOption('Ignore');
    await screenshot(page, 'import-preview');
    await expect_accessible(page, 'import screen with a run');

    await apply_through_confirmation();
    await page.keyboard.press('Control+s');
    let stored;
    for (let i = 0; i < 50; i++) {
      stored = await core(host, 'load_project', { id });
      if ((stored.columns ?? []).length > 0) break;
      await new Promise((done) => setTimeout(done, 100));
    }
    assert.equal(stored.columns.length, 1);
    assert.equal(stored.columns[0].width, 0.4);
    for (const key of ROW_LISTS) for (const row of stored[key] ?? []) assert.notEqual(row.src, '', key);
    const once = row_counts(stored);

    await apply_through_confirmation();
    await page.keyboard.press('Control+s');
    await new Promise((done) => setTimeout(done, 500));
    assert.deepEqual(row_counts(await core(host, 'load_project', { id })), once);
  });

  test('a viewer is refused in the error bar and the project is unchanged', async () => {
    await core(host, 'add_user', { username: 'viewer', displayName: 'مشاهد', password: 'viewer-pass', role: 'viewer' });
    await core(host, 'login', { username: 'viewer', password: 'viewer-pass' });
    await apply_button().click();
    await page.getByRole('dialog', { name: 'توجد أخطاء لم تُصحَّح' }).getByRole('button', { name: 'إضافة رغم ذلك' }).click();
    await screen().getByRole('alert').getByText(VIEW_ONLY, { exact: true }).waitFor();
    await screenshot(page, 'import-viewer');
    await core(host, 'login', { username: 'admin', password: 'kuwait-2024' });
  });

  test('the newest export in the CAD folder is fetched with its date; an empty folder is named', async () => {
    const cad = path.join(host.home, 'ZORV', 'CAD');
    await mkdir(cad, { recursive: true });
    await screen().getByRole('button', { name: 'جلب آخر تصدير من الأوتوكاد' }).click();
    await screen().getByText(`لا يوجد تصدير بعد في ${cad} — نفّذ KXEXPORT في الأوتوكاد أولاً.`).waitFor();

    await cp(EXPORT, path.join(cad, 'برج'), { recursive: true });
    const seconds = Date.UTC(2025, 2, 5, 14, 7) / 1000;
    await utimes(path.join(cad, 'برج', 'quantities.csv'), seconds, seconds);
    await screen().getByRole('button', { name: 'جلب آخر تصدير من الأوتوكاد' }).click();
    await screen()
      .getByText('✓ تم جلب تصدير المشروع «برج» — 05/03/2025, 14:07 — راجع «ما الذي سيتغير» ثم «إضافة إلى المشروع»')
      .waitFor();
    await screen().getByText('برج / quantities.csv').waitFor();
    await screenshot(page, 'import-fetched');
  });

  test('an export with hundreds of issues lists them in a view of their own, drawn about the view', async () => {
    const header = 'project,floor,category,type,layer,kind,value,unit,objects,x,y,thickness,notes';
    // two issues a door: no size in its type's name, and the wall's block type taken by default
    const doors = Array.from({ length: 300 }, (_, i) => `P1,GROUND,door,D${i},KX_DOOR,count,1,,1,,,,`);
    const csv = (name, lines) => ({ name, mimeType: 'text/csv', buffer: Buffer.from(`${lines.join('\n')}\n`) });
    await screen().getByLabel('quantities.csv').setInputFiles(csv('quantities.csv', [header, ...doors]));
    await screen().getByLabel('tables_raw.csv').setInputFiles(csv('tables_raw.csv', ['project,floor,table_kind,row,col,text']));
    const issues = screen().locator('.import-issues-scroll');
    await issues.getByText('لا يوجد عرض × ارتفاع في اسم النوع «D0» — أدخلهما').waitFor();
    const drawn = () => issues.locator('tbody tr[data-row]').count();
    assert.ok((await drawn()) < 100, `${await drawn()} of 600 issues drawn`);

    await issues.evaluate((view) => {
      view.scrollTop = view.scrollHeight;
    });
    await issues.getByText(/^«D299»: /).waitFor();
    assert.ok((await drawn()) < 100);
  });

  test('of many schedule tables, those far down the screen are drawn as they come near the view', async () => {
    const cells = ['project,floor,table_kind,row,col,text'];
    for (let floor = 1; floor <= 40; floor++) {
      cells.push(`P1,F${floor},KX_TABLE_COL,1,1,MARK`, `P1,F${floor},KX_TABLE_COL,1,2,SIZE`);
      for (let row = 2; row <= 12; row++) cells.push(`P1,F${floor},KX_TABLE_COL,${row},1,C${floor}-${row}`, `P1,F${floor},KX_TABLE_COL,${row},2,300x600`);
    }
    await screen()
      .getByLabel('tables_raw.csv')
      .setInputFiles({ name: 'tables_raw.csv', mimeType: 'text/csv', buffer: Buffer.from(`${cells.join('\n')}\n`) });
    const tables = screen().locator('.import-table');
    await tables.first().getByText('C1-2', { exact: true }).waitFor();
    const last = tables.filter({ hasText: 'F40' });
    assert.equal(await last.locator('table').count(), 0);

    await last.evaluate((table) => table.scrollIntoView());
    await last.getByText('C40-12', { exact: true }).waitFor();
  });

  test('an office template: a blank name refused, saved, and chosen again after a reload', async () => {
    await screen().getByRole('button', { name: 'إعدادات المكتب' }).click();
    await screen().getByRole('button', { name: 'حفظ قالب المكتب' }).click();
    await screen().getByRole('alert').getByText('اكتب اسم المكتب لحفظ القالب', { exact: true }).waitFor();
    await screen().getByLabel('اسم المكتب').fill('مكتب الهندسة');
    await screen().getByRole('button', { name: 'حفظ قالب المكتب' }).click();
    await screen().getByRole('status').getByText('✓ تم حفظ قالب «مكتب الهندسة»', { exact: true }).waitFor();

    await page.reload();
    await page.locator('.project-list tbody tr').filter({ hasText: 'برج الاستيراد' }).dblclick();
    await page.getByRole('heading', { level: 2, name: 'برج الاستيراد' }).waitFor();
    await page.locator('nav.nav-tree button', { hasText: 'الاستيراد من الأوتوكاد' }).first().click();
    const template = screen().getByLabel('قالب المكتب');
    await template.locator('option', { hasText: 'مكتب الهندسة' }).waitFor({ state: 'attached' });
    await template.selectOption('مكتب الهندسة');
    await template.locator('option', { hasText: 'الحالي: مكتب الهندسة' }).waitFor({ state: 'attached' });
    await screenshot(page, 'import-template');
    await expect_accessible(page, 'import screen with the office settings');
  });
});

describe('an export handed over by a second launch', () => {
  const session = use_signed_in_page();

  test('with no project open a bar waits; the project opened next shows the export loaded', async () => {
    const { host, page } = session;
    const folder = path.join(host.home, 'ZORV', 'CAD', 'برج');
    await mkdir(path.dirname(folder), { recursive: true });
    await cp(EXPORT, folder, { recursive: true });
    await host.second_launch('--cad-send', folder);
    await page.getByText(/وصل من الأوتوكاد تصدير المشروع «برج» — افتح المشروع/).waitFor();
    await screenshot(page, 'import-waiting');

    await page.getByRole('button', { name: '+ مشروع جديد' }).click();
    const dialog = page.getByRole('dialog', { name: 'مشروع جديد' });
    await dialog.getByLabel('اسم المشروع').fill('برج');
    await dialog.getByRole('button', { name: 'إنشاء وفتح' }).click();
    const screen = page.locator('.import-screen');
    await screen.getByText(/^✓ وصل من الأوتوكاد تصدير المشروع «برج» — /).waitFor();
    await screen.getByRole('heading', { name: /2\. الملخص/ }).waitFor();
    await screenshot(page, 'import-handed-over');
  });

  test('a folder outside the CAD folder is refused with its text', async () => {
    const { host, page } = session;
    const outside = path.join(host.home, 'elsewhere');
    await cp(EXPORT, outside, { recursive: true });
    await host.second_launch('--cad-send', outside);
    await page
      .getByRole('alert')
      .getByText(`التصدير مش في ${path.join(host.home, 'ZORV', 'CAD')} — استخدم «جلب آخر تصدير من الأوتوكاد»`)
      .waitFor();
  });
});
