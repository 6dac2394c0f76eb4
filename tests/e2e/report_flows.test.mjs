// Results, review, pricing and the exports in headless chromium against the
// real core through zorv-devhost, on a fresh home with a seeded project.
import assert from 'node:assert/strict';
import { mkdir, stat, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { artifacts_dir, launch_browser, start_devhost } from './harness.mjs';
import { seed_project } from './seed_project.mjs';

const WAIT_TEXT = 'انتظر حتى تنتهي الحسابات ثم أعد المحاولة.';
const NO_WINDOW = "printing needs the program's window";
const grouped = (value, decimals) =>
  value === 0 ? '0' : new Intl.NumberFormat('en-US', { maximumFractionDigits: decimals }).format(value);

describe('results, review, pricing and exports', () => {
  let host;
  let browser;
  let page;
  let seeded;

  before(async () => {
    host = await start_devhost();
    seeded = await seed_project(host);
    browser = await launch_browser({ native_host: host });
    page = browser.page;
    await mkdir(artifacts_dir, { recursive: true });
    await page.goto(host.url);
    await page.locator('aside.sidebar').waitFor();
    await page.getByRole('button', { name: 'فتح', exact: true }).click();
    await page.getByRole('heading', { level: 1, name: 'لوحة المشروع' }).waitFor();
  });

  after(async () => {
    await browser?.close();
    await host?.stop();
  });

  const sidebar = () => page.locator('aside.sidebar');
  async function nav(step, leaf) {
    const header = sidebar().getByRole('button', { name: step });
    if ((await header.getAttribute('aria-expanded')) === 'false') await header.click();
    if (leaf) await sidebar().getByRole('button', { name: leaf }).click();
  }
  const tile_value = (label) =>
    page.locator('.kpi', { has: page.getByText(label, { exact: true }) }).locator('.kpi-value').textContent();
  const shot = (name) => page.screenshot({ path: path.join(artifacts_dir, name), fullPage: true });

  test('the results show the core\'s figures', async () => {
    const results = await seeded.call('calculate', { project: seeded.project });
    await nav(/التقارير والتصدير/, 'ملخص الحصر');
    await page.getByText('الخرسانة المسلحة (شاملة الهالك)').waitFor();
    assert.equal(await tile_value('الخرسانة المسلحة (شاملة الهالك)'), grouped(results.summary.rc_total[1], 2));
    assert.equal(await tile_value('حديد التسليح (شامل الهالك)'), grouped(results.summary.steel_total[1], 3));
    assert.equal(await tile_value('الحفر'), grouped(results.earthworks.excavation, 1));
    const ratio = (results.summary.steel_total[0] * 1000) / results.summary.rc_total[0];
    assert.equal(await tile_value('نسبة التسليح'), grouped(ratio, 1));
    await shot('results.png');
  });

  test('the quantities list the core\'s bill', async () => {
    const results = await seeded.call('calculate', { project: seeded.project });
    await sidebar().getByRole('button', { name: 'تقارير الكميات' }).click();
    const rc = page.locator('section.card', { has: page.getByRole('heading', { name: '3. الخرسانة المسلحة' }) });
    const shown = await rc.locator('tbody tr').evaluateAll((rows) => rows.map((r) => [r.cells[0].textContent, r.cells[5].textContent]));
    const expected = results.summary.rc.filter((i) => i.desc).map((i) => [i.code, grouped(i.gross, 3)]);
    assert.deepEqual(shown, expected);
    await shot('quantities.png');
  });

  test('the review filters its findings and leads to the footings sheet and to the settings', async () => {
    const review = await seeded.call('review', { project: seeded.project });
    const footing = review.findings.find((f) => f.sheet === 'footings' && f.rows[0] === 0);
    assert.ok(footing, 'the seeded footing has a finding on row 1');
    await nav(/حصر الهيكل الإنشائي/, /المراجعة الهندسية/);
    await page.getByText('المراجعة الهندسية', { exact: false }).first().waitFor();
    await page.getByRole('button', { name: new RegExp(`^تنبيهات ${review.warnings}$`) }).click();
    await shot('review.png');
    await page.getByRole('button', { name: 'الكل' }).click();

    await page.getByRole('region', { name: 'القواعد' }).getByRole('button', { name: 'الذهاب للصف 1' }).first().click();
    await page.getByRole('heading', { level: 1, name: 'القواعد' }).waitFor();
    const first_row = page.locator('.content table tbody tr[data-row="0"]').first();
    await first_row.waitFor();
    assert.equal(await first_row.getAttribute('aria-selected'), 'true', 'row 1 of the footings sheet is shaded');

    await nav(/حصر الهيكل الإنشائي/, /المراجعة الهندسية/);
    await page.getByRole('button', { name: 'فتح الإعدادات' }).first().click();
    await page.getByRole('heading', { level: 1, name: 'إعدادات الحصر' }).waitFor();
  });

  test('a typed price gives the core\'s totals and its pair in the saved project; clearing removes it', async () => {
    await sidebar().getByRole('button', { name: /التسعير/ }).click();
    const first_section = page.locator('section.card', { has: page.locator('table') }).first();
    const first_line = first_section.locator('tbody tr').first();
    const code = await first_line.locator('td').first().textContent();
    const price = first_line.getByRole('textbox');
    await price.fill('12.5');

    const priced = (await seeded.call('calculate', { project: seeded.project })).pricing;
    const line = priced.sections.flatMap((s) => s.lines).find((l) => l.code === code);
    const expected_total = grouped(line.qty * 12.5, 2);
    await page.waitForFunction(
      ([c, total]) => [...document.querySelectorAll('tbody tr')].some((r) => r.cells[0]?.textContent === c && r.cells[5]?.textContent === total),
      [code, expected_total],
    );
    await shot('pricing.png');

    await page.keyboard.press('Control+s');
    await page.getByText('✓ تم الحفظ').waitFor();
    const saved = await seeded.call('load_project', { id: seeded.id });
    assert.deepEqual(saved.pricing, { unit_prices: [[line.key, 12.5]] });
    const core_total = (await seeded.call('calculate', { project: saved })).pricing.sections
      .flatMap((s) => s.lines).find((l) => l.key === line.key).total;
    assert.equal(expected_total, grouped(core_total, 2));

    await price.fill('');
    await page.getByText('● تغييرات غير محفوظة').waitFor();
    await page.keyboard.press('Control+s');
    await page.getByText('✓ تم الحفظ').waitFor();
    assert.deepEqual((await seeded.call('load_project', { id: seeded.id })).pricing, { unit_prices: [] });
  });

  test('Excel through the dialog: the file, the export bar, and "فتح الملف" reaches open_path; a cancel shows nothing', async () => {
    const target = path.join(host.home, 'Documents', 'فيلا التقرير - ZORV.xlsx');
    await mkdir(path.dirname(target), { recursive: true });
    await host.queue_dialog(target);
    await page.evaluate(async () => {
      window.__opened = [];
      await window.__ZORV__.listen('open_path', (p) => window.__opened.push(p));
    });
    await page.locator('header.top-bar').getByRole('button', { name: 'تصدير Excel' }).click();
    const bar = page.locator('.export-bar');
    await bar.getByText(target).waitFor();
    assert.ok((await stat(target)).size > 1000, 'the workbook is written');
    await bar.getByRole('button', { name: 'فتح الملف' }).click();
    await page.waitForFunction(() => window.__opened.length > 0);
    assert.deepEqual(await page.evaluate(() => window.__opened), [target]);
    await bar.getByRole('button', { name: 'إغلاق' }).click();

    await host.queue_dialog('cancel');
    const answered = page.waitForResponse((r) => r.url().endsWith('/zorv/invoke') && r.request().postDataJSON().cmd === 'export_excel');
    await page.locator('header.top-bar').getByRole('button', { name: 'تصدير Excel' }).click();
    assert.deepEqual(await (await answered).json(), { ok: null });
    assert.equal(await page.locator('.export-bar, .bar-error').count(), 0);
  });

  test('PDF while the latest edit is still being calculated shows the wait text', async () => {
    await page.evaluate(() => {
      window.__held = [];
      window.__zorv_gate = (cmd) => (cmd === 'calculate' ? new Promise((go) => window.__held.push(go)) : undefined);
    });
    const price = page.locator('tbody tr').first().getByRole('textbox');
    await price.fill('3');
    await page.waitForFunction(() => window.__held.length > 0);
    await host.queue_dialog(path.join(host.home, 'Documents', 'wait.pdf'));
    await page.locator('header.top-bar').getByRole('button', { name: 'تصدير PDF' }).click();
    await page.getByRole('alert').getByText(WAIT_TEXT).waitFor();
    const calculated = page.waitForResponse((r) => r.url().endsWith('/zorv/invoke') && r.request().postDataJSON().cmd === 'calculate');
    await page.evaluate(() => {
      window.__zorv_gate = undefined;
      for (const go of window.__held) go();
    });
    await calculated;
  });

  test('PDF with results: the report is drawn alone, then the devhost\'s refusal brings the frame back, unsaved', async () => {
    await page.evaluate(() => {
      window.__printing = null;
      window.__zorv_gate = (cmd) => (cmd === 'print_pdf' ? new Promise((go) => (window.__printing = go)) : undefined);
    });
    await host.queue_dialog(path.join(host.home, 'Documents', 'report.pdf'));
    await page.locator('header.top-bar').getByRole('button', { name: 'تصدير PDF' }).click();
    await page.waitForFunction(() => window.__printing !== null);
    assert.equal(await page.locator('.frame').isVisible(), false);
    const sheets = await page.locator('.r-sheet').count();
    assert.ok(sheets >= 2, `the report has its sheets (${sheets})`);
    await page.getByRole('heading', { name: 'جدول الكميات للتسعير' }).waitFor();
    await page.screenshot({ path: path.join(artifacts_dir, 'report.png'), fullPage: true });
    await writeFile(path.join(artifacts_dir, 'report-chromium.pdf'), await page.pdf({ preferCSSPageSize: true, printBackground: true }));

    await page.evaluate(() => {
      window.__zorv_gate = undefined;
      window.__printing();
    });
    await page.getByRole('alert').getByText(NO_WINDOW).waitFor();
    assert.equal(await page.locator('.frame').isVisible(), true);
    await page.getByRole('heading', { level: 1, name: 'جدول التسعير' }).waitFor();
    await page.getByText('● تغييرات غير محفوظة').waitFor();
    assert.equal(await page.locator('.print-host').count(), 0);
  });

  test('the page threw no uncaught error', () => {
    assert.deepEqual(browser.page_errors, []);
  });
});
