// Home, the project list and the dashboard in headless chromium against the
// real core: a project made from the home screen, found, copied, deleted and
// opened; seeds through the core's own calls.
import assert from 'node:assert/strict';
import { before, describe, test } from 'node:test';
import { core, nav, screenshot, sidebar, use_signed_in_page, title } from './session.mjs';

describe('home, list and dashboard', () => {
  const session = use_signed_in_page();
  let host;
  let browser;
  let page;

  before(async () => {
    ({ host, browser, page } = session);
  });

  const list_row = (name) => page.locator('.project-list tbody tr').filter({ hasText: name });
  const names_in_core = async () => (await core(host, 'list_projects')).map((p) => p.name).sort();

  test('home without a project: a pressed step warns and offers a new project, which opens on its dashboard', async () => {
    await page.getByText('الحصر في 7 خطوات متتالية. ابدأ بالخطوة 1: أنشئ مشروعاً جديداً أو افتح مشروعاً من القائمة.').waitFor();
    await page.getByText('لا توجد مشاريع بعد').waitFor();
    await screenshot(page, 'home-empty');

    await page.getByRole('button', { name: /حصر الهيكل الإنشائي/ }).click();
    await page.getByText('ابدأ بالخطوة 1: أنشئ مشروعاً جديداً (النافذة مفتوحة الآن) أو افتح مشروعاً من القائمة أدناه.').waitFor();
    const dialog = page.getByRole('dialog', { name: 'مشروع جديد' });
    await dialog.getByLabel('اسم المشروع').fill('Villa');
    await dialog.getByRole('button', { name: 'إنشاء وفتح' }).click();

    await title(page, 'لوحة المشروع');
    await page.getByRole('heading', { level: 2, name: 'Villa' }).waitFor();
    await page.getByText('ناقص: رقم القسيمة، العميل، مسطحات الأدوار وارتفاعاتها').waitFor();
    await page.getByText('لم يُدخل أي عنصر بعد — ابدأ بالحفر والقواعد').first().waitFor();
    // the calculation has answered
    await page.getByText('أكمل حصر الهيكل الإنشائي (الخطوة 4) أولاً').first().waitFor();
    assert.deepEqual(await names_in_core(), ['Villa']);
    await screenshot(page, 'dashboard');

    await sidebar(page).getByRole('radio', { name: 'داكن' }).click();
    await screenshot(page, 'dashboard-dark');
    await sidebar(page).getByRole('radio', { name: 'تلقائي' }).click();

    await page.getByRole('button', { name: 'تعديل بيانات المشروع' }).click();
    await title(page, 'المشروع والقسيمة');
  });

  test('home with the project open: the line names the next step and the bar leads back to the dashboard', async () => {
    await nav(page, 'الرئيسية');
    await page.getByText('مشروع «Villa»: أكملت 1 من 7 خطوات — التالي: الخطوة 1 «بيانات المشروع».').waitFor();
    assert.match(await list_row('Villa').innerText(), /Villa\s*•\s*مفتوح/);
    await screenshot(page, 'home-open');
    await page.getByRole('button', { name: 'لوحة المشروع', exact: true }).last().click();
    await title(page, 'لوحة المشروع');
  });

  test('the list: search, copy, delete after confirming, and a double click opens', async () => {
    await core(host, 'new_project', { name: 'برج الشامية' });
    await core(host, 'new_project', { name: 'مخزن الري' });
    await nav(page, 'الرئيسية');
    await list_row('مخزن الري').waitFor();

    const search = page.getByRole('searchbox', { name: 'بحث' });
    await search.fill(' الشامية ');
    await list_row('برج الشامية').waitFor();
    await list_row('Villa').waitFor({ state: 'detached' });
    await search.fill('لا شيء');
    await page.getByText('لا توجد نتائج مطابقة').waitFor();
    await search.fill('');

    await list_row('برج الشامية').getByRole('button', { name: 'نسخة' }).click();
    const copy = page.getByRole('dialog', { name: 'عمل نسخة من المشروع' });
    assert.equal(await copy.getByLabel('اسم النسخة').inputValue(), 'برج الشامية - نسخة');
    await page.keyboard.type('برج 2');
    await copy.getByRole('button', { name: 'نسخ' }).click();
    await list_row('برج 2').waitFor();
    assert.deepEqual(await names_in_core(), ['Villa', 'برج 2', 'برج الشامية', 'مخزن الري'].sort());

    await list_row('مخزن الري').getByRole('button', { name: 'حذف' }).click();
    const confirm = page.getByRole('dialog', { name: 'حذف المشروع' });
    await confirm.getByRole('button', { name: 'إلغاء' }).click();
    assert.equal((await names_in_core()).length, 4);
    await list_row('مخزن الري').getByRole('button', { name: 'حذف' }).click();
    await confirm.getByRole('button', { name: 'حذف نهائي' }).click();
    await list_row('مخزن الري').waitFor({ state: 'detached' });
    assert.ok(!(await names_in_core()).includes('مخزن الري'));

    await list_row('برج 2').dblclick();
    await page.getByRole('heading', { level: 2, name: 'برج 2' }).waitFor();
  });

  test('a long list draws only the rows about the view, and the page scrolled to its end shows the oldest', async () => {
    for (let i = 0; i < 300; i += 1) await core(host, 'new_project', { name: `مبنى ${i}` });
    await nav(page, 'الرئيسية');
    await list_row('مبنى 299').waitFor();
    const drawn = () =>
      page.locator('.project-list tbody tr[data-row]').evaluateAll((rows) => rows.map((row) => Number(row.dataset.row)));
    const at_top = await drawn();
    assert.equal(at_top[0], 0);
    assert.ok(at_top.length < 60, `${at_top.length} rows drawn`);
    await screenshot(page, 'home-long-list');

    await page.locator('.main-column').evaluate((column) => {
      column.scrollTop = column.scrollHeight;
    });
    // the newest first: the projects made by the earlier tests come last
    await list_row('برج الشامية').waitFor();
    await list_row('مبنى 0').waitFor();
    const at_end = await drawn();
    assert.equal(at_end.at(-1), 302);
    assert.ok(at_end[0] > 240, `drawn from row ${at_end[0]}`);

    // Searching from there: no frame shows the list empty while its view comes back to the top.
    const frames_without_rows = page.evaluate(
      () =>
        new Promise((resolve) => {
          let empty = 0;
          const look = () => {
            const rows = document.querySelectorAll('.project-list tbody tr[data-row]').length;
            if (rows === 0) empty += 1;
            if (rows === 11) resolve(empty);
            else requestAnimationFrame(look);
          };
          requestAnimationFrame(look);
        }),
    );
    await page.getByRole('searchbox', { name: 'بحث' }).fill('مبنى 15');
    assert.equal(await frames_without_rows, 0);
    await list_row('مبنى 159').waitFor();
    await page.getByRole('searchbox', { name: 'بحث' }).fill('');
  });

  test('the page threw no uncaught error', () => {
    assert.deepEqual(browser.page_errors, []);
  });
});
