// Browser figures of the CAD import screen on the benchmarks' export (20,000
// records, 200 schedule tables), in headless chromium against the real core
// (run by `make bench`; measured and printed, never asserted): the newest
// export fetched to its cards painted, a key press in the office name to the
// next paint, and how many runs ten fast keystrokes send.
//   node import_perf.mjs <synthetic_export_files program>
import { execFile } from 'node:child_process';
import path from 'node:path';
import { promisify } from 'node:util';
import { launch_browser, start_devhost } from './harness.mjs';

const KEYSTROKES = 20;
const run = promisify(execFile);

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const ms = (x) => `${x.toFixed(1)} ms`;

async function ok(host, cmd, args) {
  const reply = await host.call(cmd, args);
  if ('err' in reply) throw new Error(`${cmd}: ${reply.err}`);
  return reply.ok;
}

/** In the page: the time from a click on `button_text` until the frame after the summary and the tables show. */
function fetch_to_paint(button_text) {
  return new Promise((resolve) => {
    const button = [...document.querySelectorAll('.import-screen button')].find((b) => b.textContent === button_text);
    const start = performance.now();
    button.click();
    const check = () => {
      if (!document.querySelector('.import-screen .import-table')) return requestAnimationFrame(check);
      requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - start)));
    };
    check();
  });
}

async function main() {
  const writer = process.argv[2] ?? path.resolve('../../build/bench/synthetic_export_files');
  const host = await start_devhost();
  const browser = await launch_browser({ native_host: host });
  const { page } = browser;
  try {
    await run(writer, [path.join(host.home, 'ZORV', 'CAD', 'كبير')]);
    await ok(host, 'create_admin', { username: 'admin', displayName: 'مدير النظام', password: 'bench-password-1' });
    await ok(host, 'new_project', { name: 'مشروع الاستيراد' });
    await page.goto(host.url);
    await page.locator('.project-list tbody tr').filter({ hasText: 'مشروع الاستيراد' }).dblclick();
    await page.getByRole('heading', { level: 2, name: 'مشروع الاستيراد' }).waitFor();
    await page.locator('nav.nav-tree button', { hasText: 'الاستيراد من الأوتوكاد' }).first().click();
    await page.getByRole('heading', { level: 2, name: /1\. الملفات/ }).waitFor();

    // Once: the screen's first tables are painted from nothing.
    const fetched = await page.evaluate(fetch_to_paint, 'جلب آخر تصدير من الأوتوكاد');
    console.log(`import_perf: fetch of the newest export to its cards painted: ${ms(fetched)}`);
    await page.waitForTimeout(1000);

    await page.getByRole('button', { name: 'إعدادات المكتب' }).click();
    const office = page.getByLabel('اسم المكتب');
    await office.focus();
    const keys = [];
    for (let i = 0; i < KEYSTROKES; i++) {
      // From the press to the frame after it, as measured from here (one debugging round trip included).
      const before = performance.now();
      await office.press('a');
      await page.evaluate(() => new Promise((painted) => requestAnimationFrame(() => setTimeout(painted))));
      keys.push(performance.now() - before);
      await page.waitForTimeout(400);
    }
    console.log(`import_perf: key press in the office name to the next paint: median ${ms(median(keys))} (goal: at most 50 ms)`);

    let runs = 0;
    const count = (request) => {
      if (new URL(request.url()).pathname === '/zorv/invoke' && request.postDataJSON()?.cmd === 'import_run') runs++;
    };
    page.on('request', count);
    await office.pressSequentially('abcdefghij', { delay: 20 });
    await page.waitForTimeout(1500);
    page.off('request', count);
    console.log(`import_perf: ten fast keystrokes sent ${runs} import_run (goal: 1)`);
  } finally {
    await browser.close();
    await host.stop();
  }
}

await main();
