// Browser figures of the results, review and pricing screens and the report
// on the benchmarks' 5,500-row project, in headless chromium against the real
// core (run by `make bench`; measured and printed, never asserted).
//   node screens_bench.mjs <synthetic_project_json program>
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import path from 'node:path';
import { launch_browser, start_devhost } from './harness.mjs';

const RUNS = 5;
const KEYSTROKES = 50;
const run = promisify(execFile);

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const p95 = (xs) => [...xs].sort((a, b) => a - b)[Math.ceil(xs.length * 0.95) - 1];
const ms = (x) => `${x.toFixed(1)} ms`;

async function ok(host, cmd, args) {
  const reply = await host.call(cmd, args);
  if ('err' in reply) throw new Error(`${cmd}: ${reply.err}`);
  return reply.ok;
}

/** In the page: click the sidebar entry, then the time until the frame after `ready` shows. */
async function switch_screen([step, leaf, ready]) {
  const nav = (name) => [...document.querySelectorAll('aside button')].find((b) => b.textContent.includes(name));
  const header = nav(step);
  if (header && header.getAttribute('aria-expanded') === 'false') {
    header.click();
    await new Promise((opened) => setTimeout(opened, 50));
  }
  return new Promise((resolve) => {
    const start = performance.now();
    (leaf ? nav(leaf) : header).click();
    const check = () => {
      if (!document.querySelector(ready)) return requestAnimationFrame(check);
      requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - start)));
    };
    check();
  });
}

async function main() {
  const generator = process.argv[2] ?? path.resolve('../../build/bench/synthetic_project_json');
  const { stdout } = await run(generator, [], { maxBuffer: 256 << 20 });
  const content = JSON.parse(stdout);
  const host = await start_devhost();
  const browser = await launch_browser({ native_host: host });
  const { page } = browser;
  try {
    await ok(host, 'create_admin', { username: 'admin', displayName: 'مدير النظام', password: 'bench-password-1' });
    const id = await ok(host, 'new_project', { name: 'المشروع الكبير' });
    await ok(host, 'save_project', { id, project: { ...(await ok(host, 'load_project', { id })), ...content } });
    await page.goto(host.url);
    const open = page.getByRole('button', { name: 'فتح', exact: true });
    try {
      await open.waitFor({ timeout: 5000 });
    } catch {
      console.log('screens_bench: the project list is not in this build; nothing measured');
      return;
    }
    await open.click();
    await page.getByRole('heading', { level: 1, name: 'لوحة المشروع' }).waitFor();
    await page.evaluate(switch_screen, ['التقارير والتصدير', 'ملخص الحصر', 'h1']);
    await page.locator('.kpi').first().waitFor({ timeout: 60_000 });

    const screens = [
      ['results', ['التقارير والتصدير', 'ملخص الحصر', '.kpi']],
      ['quantities', ['التقارير والتصدير', 'تقارير الكميات', '.dia-table']],
      ['pricing', ['التسعير', null, '.pricing-table']],
      ['review', ['حصر الهيكل الإنشائي', 'المراجعة الهندسية', '.count-tiles']],
    ];
    console.log('screens_bench: 5,500-row synthetic project, headless chromium, real core through zorv-devhost');
    for (const [name, args] of screens) {
      const samples = [];
      for (let i = 0; i < RUNS; i++) {
        await page.evaluate(switch_screen, ['الرئيسية', null, 'h1']);
        samples.push(await page.evaluate(switch_screen, args));
      }
      console.log(`  switch to ${name.padEnd(10)} painted after ${ms(median(samples))} (median of ${RUNS})`);
    }

    await page.evaluate(switch_screen, ['التسعير', null, '.pricing-table']);
    const input = page.locator('.pricing-table tbody tr').first().getByRole('textbox');
    await input.click();
    await page.evaluate(() => {
      window.__frames = [];
      document.addEventListener('keydown', (e) => {
        const t0 = e.timeStamp;
        requestAnimationFrame(() => setTimeout(() => window.__frames.push(performance.now() - t0)));
      }, { capture: true });
    });
    for (let i = 0; i < KEYSTROKES; i++) await page.keyboard.press(i % 2 ? 'Backspace' : String((i / 2) % 10), { delay: 20 });
    await page.waitForTimeout(300);
    const frames = await page.evaluate(() => window.__frames);
    console.log(`  keystroke in a unit price → next frame ${ms(p95(frames))} (p95 of ${frames.length})`);

    const totals = [];
    for (let i = 0; i < RUNS; i++) {
      const before = await page.locator('.pricing-table tfoot td').last().textContent();
      await page.evaluate(() => {
        window.__sent = null;
        window.__zorv_gate = (cmd) => {
          if (cmd === 'calculate') window.__sent = performance.now();
        };
      });
      await input.fill(String(20 + i * 3.5));
      const painted = await page.evaluate(
        (old) =>
          new Promise((resolve) => {
            const cell = () => document.querySelector('.pricing-table tfoot td:last-child');
            const check = () => {
              if (cell()?.textContent === old || window.__sent === null) return requestAnimationFrame(check);
              requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - window.__sent)));
            };
            check();
          }),
        before,
      );
      totals.push(painted);
    }
    await page.evaluate(() => (window.__zorv_gate = undefined));
    console.log(
      `  typed price → new totals painted ${ms(median(totals))} after the 200 ms timer fired ` +
        `(median of ${RUNS}; the core calculates and answers over zorv-devhost's HTTP in that time)`,
    );

    const report = [];
    for (let i = 0; i < RUNS; i++) {
      await host.queue_dialog(path.join(host.home, `bench-${i}.pdf`));
      await page.locator('header.top-bar').getByRole('button', { name: 'تصدير PDF' }).click();
      await page.waitForFunction((n) => performance.getEntriesByName('zorv:printed').length === n, i + 1, { timeout: 60_000 });
      report.push(
        await page.evaluate(() => {
          const at = (n) => performance.getEntriesByName(`zorv:${n}`).at(-1).startTime;
          return at('print-pdf') - at('pdf-path');
        }),
      );
    }
    console.log(`  report: dialog answer → print_pdf call ${ms(median(report))} (draw, measure, fonts, two frames; median of ${RUNS})`);
  } finally {
    await browser.close();
    await host.stop();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
