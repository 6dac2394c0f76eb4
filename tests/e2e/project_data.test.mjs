// Steps 1 and 2 typed in headless chromium against the real core, saved, and
// read back with the core's load_project.
import assert from 'node:assert/strict';
import { before, describe, test } from 'node:test';
import { core, nav, screenshot, sidebar, use_signed_in_page, title } from './session.mjs';

const INFO = {
  name: ['اسم المشروع', 'فيلا الاختبار'],
  floors_count: ['عدد الأدوار', '2'],
  block: ['القطعة', 'N06'],
  plot_no: ['رقم القسيمة', '142'],
  street: ['الشارع', '12'],
  land_area: ['مساحة الأرض (م²)', '400'],
  date: ['تاريخ الحصر', '2025-03-05'],
  revision: ['رقم المراجعة', 'R1'],
  prepared_by: ['أعدّه', 'م. أحمد'],
  checked_by: ['راجعه', 'م. سارة'],
  company: ['اسم الشركة / الجهة (رأس التقارير)', 'مكتب الاختبار'],
  notes: ['ملاحظات', 'سطر أول'],
};
const CLIENT = {
  client: ['العميل / المالك', 'أحمد'],
  consultant: ['المكتب الهندسي / الاستشاري', 'دار الهندسة'],
  contractor: ['المقاول', 'شركة البناء'],
};

describe('steps 1 and 2', () => {
  const session = use_signed_in_page();
  let host;
  let browser;
  let page;
  let id;

  before(async () => {
    ({ host, browser, page } = session);
    id = await core(host, 'new_project', { name: 'Villa' });
    await page.reload();
    await page.locator('.project-list tbody tr').filter({ hasText: 'Villa' }).getByRole('button', { name: 'فتح' }).click();
    await title(page, 'لوحة المشروع');
  });

  test('the project and client forms take every key; the area is found by a bare alef', async () => {
    await nav(page, 'المشروع والقسيمة');
    for (const [label, text] of Object.values(INFO)) await page.getByLabel(label, { exact: true }).fill(text);
    await page.getByLabel('نوع المشروع').fill('سكن');
    await page.getByRole('option', { name: 'سكن خاص — فيلا' }).click();
    await page.getByLabel('المنطقة / المدينة').fill('اشبيلية');
    await page.getByRole('option', { name: 'إشبيلية' }).click();
    await screenshot(page, 'step1-project');

    await nav(page, 'العميل والجهات');
    for (const [label, text] of Object.values(CLIENT)) await page.getByLabel(label, { exact: true }).fill(text);
    await screenshot(page, 'step1-client');
  });

  test('settings: per cent, the cover check follows the typing and the bar the next review, the floor list', async () => {
    await sidebar(page).getByRole('button', { name: /إعدادات الحصر/ }).click();
    await title(page, 'إعدادات الحصر');
    await page.getByLabel('نسبة هالك الحديد').fill('٧٫٥');

    // The default beam cover (30 mm) is below the code's 40 mm.
    const cover = page.getByLabel('غطاء الكمرات');
    const row = page.locator('tr').filter({ has: cover });
    const bar = page.getByText('بعض الأغطية أقل من الحد الأدنى في ACI 318-19', { exact: false });
    await bar.waitFor();
    assert.match(await row.innerText(), /⚠ أقل من الكود — الحد الأدنى 40 مم/);
    await cover.fill('40');
    assert.match(await row.innerText(), /✓ الحد الأدنى 40 مم/);
    await bar.waitFor({ state: 'detached' });

    await page.getByLabel('اسم الدور 2').fill('   ');
    await page.getByRole('button', { name: '+ دور' }).click();
    await screenshot(page, 'settings');
  });

  test('floors: the rows follow the list, blank name included; the total sums the areas', async () => {
    await nav(page, 'الأدوار والمسطحات');
    const first = await page.locator('.floors-table tbody tr td:first-child').first().innerText();
    await page.getByLabel(`المسطح: ${first}`).fill('200');
    await page.getByLabel(`الارتفاع: ${first}`).fill('3.5');
    await page.getByLabel('المسطح: دور جديد').fill('150.25');
    await page.getByLabel('الارتفاع: دور جديد').fill('3.2');
    assert.equal(await page.getByTestId('floors-total').innerText(), '350.25');
    await screenshot(page, 'step1-floors');
  });

  test('saved and read back: every typed key, the per-cent setting, the floor rows as the core gives them', async () => {
    await page.keyboard.press('Control+s');
    await page.getByText('✓ تم الحفظ').waitFor();
    const project = await core(host, 'load_project', { id });

    for (const [key, [, text]] of Object.entries({ ...INFO, ...CLIENT })) assert.equal(project.info[key], text, key);
    assert.equal(project.info.project_type, 'سكن خاص — فيلا');
    assert.equal(project.info.area, 'إشبيلية');
    assert.equal(project.settings.wst_s, 0.075);
    assert.equal(project.settings.cov_b, 40);

    const floors = project.settings.floors;
    assert.equal(floors[1], '   ');
    assert.equal(floors.at(-1), 'دور جديد');
    assert.deepEqual(project.info.floor_data.map((r) => r.floor), floors);
    assert.deepEqual(project.info.floor_data.at(-1), { floor: 'دور جديد', area: 150.25, height: 3.2, note: '' });
    assert.equal(project.info.floor_data[0].area, 200);

    // the screen reads the same rows after a fresh load
    await nav(page, 'الرئيسية');
    await page.locator('.project-list tbody tr').filter({ hasText: 'فيلا الاختبار' }).getByRole('button', { name: 'فتح' }).click();
    await title(page, 'لوحة المشروع');
    await nav(page, 'الأدوار والمسطحات');
    assert.equal(await page.locator('.floors-table tbody tr').count(), floors.length);
    assert.equal(await page.getByTestId('floors-total').innerText(), '350.25');
  });

  test('the page threw no uncaught error', () => {
    assert.deepEqual(browser.page_errors, []);
  });
});
