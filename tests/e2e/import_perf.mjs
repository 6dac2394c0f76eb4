// Browser figures of the CAD import screen on the benchmarks' export (20,000
// records, 200 schedule tables), in headless chromium against the real core
// (run by `make bench`; measured and printed, never asserted): the newest
// export fetched to its cards painted, a key press in the office name to the
// next paint (from here, and in the page by Event Timing), how many runs ten
// fast keystrokes send, and a run's reply parsed to the next paint.
//   node import_perf.mjs <synthetic_export_files program>
import { execFile } from 'node:child_process';
import path from 'node:path';
import { promisify } from 'node:util';
import { launch_browser, start_devhost } from './harness.mjs';

const KEYSTROKES = 20;
const REPLIES = 5;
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

/** In the page: keeps the Event Timing entries of key events (press to the next paint, 16 ms and more). */
function record_key_events() {
  window.__key_events = [];
  window.__key_downs = [];
  document.addEventListener('keydown', (event) => window.__key_downs.push(event.timeStamp), true);
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      if (['keydown', 'keypress', 'input', 'keyup'].includes(entry.name)) window.__key_events.push(entry.toJSON());
    }
  }).observe({ type: 'event', durationThreshold: 16, buffered: true });
}

/** In the page: per press (page times of their starts), its slowest key event; one under 16 ms counts as 16. */
function key_press_durations(starts) {
  return starts.map((start, i) => {
    const end = starts[i + 1] ?? Infinity;
    const own = window.__key_events.filter((e) => e.startTime >= start && e.startTime < end);
    return Math.max(16, ...own.map((e) => e.duration));
  });
}

/** In the page: the time from the next import_run reply parsed to the frame after the screen took it. */
function reply_to_paint() {
  return new Promise((resolve) => {
    const observer = new PerformanceObserver((list) => {
      const parsed = list.getEntries().find((entry) => entry.name === 'zorv:import_run:parsed');
      if (!parsed) return;
      observer.disconnect();
      requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - parsed.startTime)));
    });
    observer.observe({ type: 'mark' });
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
    await page.evaluate(record_key_events);
    const keys = [];
    const pressed_at = [];
    for (let i = 0; i < KEYSTROKES; i++) {
      // From the press to the frame after it, as measured from here (one debugging round trip included).
      pressed_at.push(await page.evaluate(() => performance.now()));
      const before = performance.now();
      await office.press('a');
      await page.evaluate(() => new Promise((painted) => requestAnimationFrame(() => setTimeout(painted))));
      keys.push(performance.now() - before);
      await page.waitForTimeout(400);
    }
    await page.waitForTimeout(1000);
    const in_page = await page.evaluate(key_press_durations, pressed_at);
    console.log(`import_perf: key press in the office name to the next paint: median ${ms(median(keys))} (goal: at most 50 ms)`);
    console.log(
      `import_perf: the same in the page (Event Timing, no debugging round trip): median ${ms(median(in_page))}, ` +
        `slowest ${ms(Math.max(...in_page))}`,
    );

    let runs = 0;
    const count = (request) => {
      if (new URL(request.url()).pathname === '/zorv/invoke' && request.postDataJSON()?.cmd === 'import_run') runs++;
    };
    page.on('request', count);
    await page.evaluate(() => (window.__key_downs = []));
    await office.pressSequentially('abcdefghij', { delay: 20 });
    // Until the run the burst sent has been answered, however busy the machine.
    const apply = page.getByRole('button', { name: 'إضافة إلى المشروع' });
    await page.waitForFunction((button) => !button.disabled, await apply.elementHandle(), { timeout: 120_000 });
    await page.waitForTimeout(500);
    page.off('request', count);
    // A gap of more than the run's 250 ms wait between two keys, as the page saw them, rightly sends a run more.
    const gap = await page.evaluate(() => Math.max(...window.__key_downs.slice(1).map((t, i) => t - window.__key_downs[i])));
    console.log(`import_perf: ten fast keystrokes sent ${runs} import_run (goal: 1; widest gap between keys in the page ${ms(gap)})`);

    // A key's run answered: from its reply parsed (the bridge's mark) to the frame after it is drawn.
    const replies = [];
    for (let i = 0; i < REPLIES; i++) {
      const drawn = page.evaluate(reply_to_paint);
      await office.press('a');
      replies.push(await drawn);
      await page.waitForTimeout(500);
    }
    console.log(`import_perf: an import_run reply parsed to the next paint: median ${ms(median(replies))}`);
  } finally {
    await browser.close();
    await host.stop();
  }
}

await main();
