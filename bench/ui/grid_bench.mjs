// Speed of the element grids in headless chromium against zorv-devhost with
// the real core: opening a 1,000-row footings sheet, a keystroke in one of its
// number cells to the next painted frame, adding, duplicating and deleting a
// row, and, on the 5,500-row synthetic project, the time from the 200 ms
// calculation timer firing to the new results painted, split into its parts
// by the bridge's performance marks. Figures are printed, never judged.
import { execFile } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { launch_browser, start_devhost } from '../../tests/e2e/harness.mjs';
import { PASSWORD, open_core_project, show_screen } from '../../tests/e2e/sheet_support.mjs';

const RUNS = 5;
const KEYS = 50;
const KEY_GAP_MS = 80; // a fast typist; shorter than the 200 ms calculation delay

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const percentile = (values, p) => [...values].sort((a, b) => a - b)[Math.ceil((p / 100) * values.length) - 1];
const progress = (text) => process.stderr.write(`… ${text}\n`);
const ms = (value) => `${value.toFixed(1)} ms`;

function footing(i) {
  const mesh = (dia, spacing) => ({ dia, spacing });
  return {
    src: '', mark: `F${i + 1}`, kind: 'قاعدة منفصلة', count: 1 + (i % 4),
    length: 1.5 + (i % 10) / 10, width: 1.2 + (i % 7) / 10, depth: 0.5 + (i % 3) / 10,
    bot_l: mesh(16, 150), bot_b: mesh(16, 150), top_l: mesh(12, 200), top_b: mesh(12, 200),
  };
}

/** A project the core made, with `change` applied and saved; its id. */
async function core_project(host, change) {
  const { ok: id } = await host.call('new_project', { name: 'مشروع القياس' });
  const { ok: project } = await host.call('load_project', { id });
  const { ok } = await host.call('save_project', { id, project: change(project) });
  if (ok !== null) throw new Error('the benchmark project was not saved');
  return id;
}

/** Clicks the element in the page and times it until `selector` matches (or stops matching) and is painted. */
function click_to_paint(page, target, selector, present = true) {
  return page.evaluate((a) => window.__paint_timing.click_to_paint(a.target, a.selector, a.present), { target, selector, present });
}

async function footings_sheet(host, page) {
  const id = await core_project(host, (p) => ({ ...p, footings: Array.from({ length: 1000 }, (_, i) => footing(i)) }));
  progress('opening the 1,000-row project');
  await open_core_project(host, page, id);
  await show_screen(page, 'الحفر والدفان');
  await page.locator('nav.nav-tree button.nav-leaf', { hasText: 'القواعد' }).evaluate((b) => b.setAttribute('data-bench', 'footings'));
  await page.locator('nav.nav-tree button.nav-leaf', { hasText: 'الحفر والدفان' }).evaluate((b) => b.setAttribute('data-bench', 'earth'));

  const open = [];
  for (let run = 0; run < RUNS; run++) {
    await page.locator('button[data-bench="earth"]').click();
    await page.locator('tr[data-row="0"]').waitFor({ state: 'detached' });
    open.push(await click_to_paint(page, 'button[data-bench="footings"]', 'tr[data-row="0"] td.check-cell'));
  }
  progress('typing');
  // Results at hand for every row before typing.
  await page.locator('tr[data-row="0"] td.check-cell').filter({ hasText: /^[✓⚠ℹ]/ }).waitFor();

  await page.evaluate(() => {
    window.__key_latencies = [];
    document.addEventListener(
      'keydown',
      (event) => {
        const start = event.timeStamp;
        requestAnimationFrame(() => {
          const channel = new MessageChannel();
          channel.port1.onmessage = () => window.__key_latencies.push(performance.now() - start);
          channel.port2.postMessage(0);
        });
      },
      true,
    );
  });
  const cell = page.locator('tr[data-row="5"]').getByLabel('الأبعاد الطول L', { exact: true });
  await cell.click();
  await page.keyboard.press('End');
  await page.waitForTimeout(500);
  await page.evaluate(() => (window.__key_latencies = []));
  for (let k = 0; k < KEYS; k++) {
    await page.keyboard.press(k % 2 === 0 ? '1' : 'Backspace');
    await page.waitForTimeout(KEY_GAP_MS);
  }
  await page.waitForTimeout(300);
  const keys = await page.evaluate(() => window.__key_latencies);

  progress('adding, duplicating and deleting rows');
  const add = [];
  const duplicate = [];
  const remove = [];
  for (let run = 0; run < RUNS; run++) {
    // Adding brings the end of the list into view, where the new row is.
    await page.locator('section.sheet-card > button.add-row').evaluate((b) => b.setAttribute('data-bench', 'add'));
    add.push(await click_to_paint(page, 'button[data-bench="add"]', 'tr[data-row="1000"]'));
    await page.locator('tr[data-row="1000"] button[aria-label="تكرار الصف"]').evaluate((b) => b.setAttribute('data-bench', 'duplicate'));
    duplicate.push(await click_to_paint(page, 'button[data-bench="duplicate"]', 'tr[data-row="1001"]'));
    await page.locator('tr[data-row="1001"] button[aria-label="حذف الصف"]').evaluate((b) => b.setAttribute('data-bench', 'delete'));
    remove.push(await click_to_paint(page, 'button[data-bench="delete"]', 'tr[data-row="1001"]', false));
    await page.locator('tr[data-row="1000"] button[aria-label="حذف الصف"]').click();
    await page.locator('tr[data-row="1000"]').waitFor({ state: 'detached' });
  }
  return { open, keys, add, duplicate, remove };
}

async function synthetic_recalculation(host, page) {
  const { stdout } = await promisify(execFile)(process.env.ZORV_SYNTHETIC_PROJECT, [], { maxBuffer: 64 << 20 });
  const synthetic = JSON.parse(stdout);
  const rows = ['excavation', 'footings', 'tie_beams', 'columns', 'walls', 'slabs', 'beams', 'stairs', 'misc', 'blockwork', 'openings']
    .reduce((sum, key) => sum + synthetic[key].length, 0);
  progress('opening the synthetic project');
  const id = await core_project(host, (p) => ({ ...synthetic, info: { ...synthetic.info, name: p.info.name } }));
  await open_core_project(host, page, id);
  await show_screen(page, 'الأعمدة');
  const count = await page.locator('section.sheet-card tbody tr[data-row]').count();
  const row = page.locator('tr[data-row="3"]');
  await row.locator('td.check-cell').filter({ hasText: /^[✓⚠ℹ]/ }).waitFor();

  progress('recalculating');
  const runs = [];
  for (let run = 0; run < RUNS; run++) {
    const timing = page.evaluate(() => {
      performance.clearMarks();
      return window.__paint_timing.next_results(document.querySelector('tr[data-row="3"] td.result-cell'));
    });
    await row.getByLabel('العدد', { exact: true }).fill(String(10 + run));
    const parts = await timing;
    if (!parts) throw new Error('the recalculated results were not drawn');
    runs.push(parts);
  }
  const part = (name) => median(runs.map((r) => r[name]));
  return { rows, sheet_rows: count, runs, part };
}

const host = await start_devhost();
const browser = await launch_browser({ native_host: host });
try {
  await host.call('create_admin', { username: 'admin', displayName: 'مدير النظام', password: PASSWORD });
  const { page } = browser;
  await page.addInitScript({ path: fileURLToPath(new URL('paint_timing.js', import.meta.url)) });
  const footings = await footings_sheet(host, page);
  console.log('grid_ui_bench: headless chromium, zorv-devhost with the real core');
  console.log(`footings sheet, 1,000 rows × 16 input columns, results at hand:`);
  console.log(`  open → rows painted: median ${ms(median(footings.open))} (${footings.open.map(ms).join(', ')})`);
  console.log(
    `  keystroke in a number cell → next painted frame (${footings.keys.length} keys): ` +
      `median ${ms(median(footings.keys))}, p95 ${ms(percentile(footings.keys, 95))}, max ${ms(Math.max(...footings.keys))}`,
  );
  console.log(`  add a row → painted: median ${ms(median(footings.add))}`);
  console.log(`  duplicate a row → painted: median ${ms(median(footings.duplicate))}`);
  console.log(`  delete a row → painted: median ${ms(median(footings.remove))}`);

  // A second page, so the first project's marks and rows are gone.
  await page.goto('about:blank');
  const synthetic = await synthetic_recalculation(host, page);
  console.log(`synthetic project, ${synthetic.rows} rows, columns sheet open (${synthetic.sheet_rows} rows):`);
  console.log(`  200 ms timer fired → new results painted: median ${ms(synthetic.part('total'))}`);
  console.log(
    `  parts (medians): serialise ${ms(synthetic.part('serialise'))}, channel and core ${ms(synthetic.part('channel_and_core'))}, ` +
      `receive ${ms(synthetic.part('receive'))}, parse ${ms(synthetic.part('parse'))}, draw ${ms(synthetic.part('draw'))}`,
  );
} finally {
  await browser.close();
  await host.stop();
}
