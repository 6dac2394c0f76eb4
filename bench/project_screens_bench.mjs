// Browser figures of the project screens, in headless chromium against the
// real core through zorv-devhost (run by `make bench`, never by the tests):
//  - a keystroke in a settings field and in a project-data field, with the
//    5,500-row synthetic project open: key → next painted frame, 50 keys;
//  - 1,000 stored projects: home screen mounted → the list drawn (the rows
//    about the view), and a search keystroke → next painted frame (and → the
//    filtered list drawn);
//  - the 5,500-row project's dashboard: the calculation's answer received →
//    the key figures painted.
// Figures are printed, never judged.
import { execFile } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { launch_browser, start_devhost } from '../tests/e2e/harness.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const build = process.env.ZORV_BUILD ?? path.join(repo, 'build');
const KEYS = 50;
const STORED = 1000;
const ADMIN = { username: 'admin', displayName: 'مدير النظام', password: 'kuwait-2024' };

async function core(host, cmd, args = {}) {
  const reply = await host.call(cmd, args);
  if (!('ok' in reply)) throw new Error(`${cmd}: ${reply.err}`);
  return reply.ok;
}

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}

const ms = (value) => `${value.toFixed(1)} ms`;

function report(name, values) {
  console.log(
    `${name.padEnd(58)} n=${String(values.length).padStart(3)}  median ${ms(percentile(values, 50))}  p95 ${ms(percentile(values, 95))}  max ${ms(Math.max(...values))}`,
  );
}

/** In the page: for each keydown, the time to the end of the next painted frame. */
function watch_keys() {
  window.__key_frames = [];
  document.addEventListener(
    'keydown',
    (e) => {
      const start = e.timeStamp;
      requestAnimationFrame(() => setTimeout(() => window.__key_frames.push(performance.now() - start), 0));
    },
    true,
  );
}

async function key_frames(page, field, text) {
  await page.evaluate(() => (window.__key_frames = []));
  await field.click();
  for (let i = 0; i < KEYS; i++) {
    await page.keyboard.press(text[i % text.length]);
    // one key per frame or two, as a person types
    await page.waitForTimeout(40);
  }
  await page.waitForTimeout(300);
  return page.evaluate(() => window.__key_frames);
}

async function open_project(page, name) {
  await page.getByRole('button', { name: 'الرئيسية', exact: true }).click();
  // among a thousand, found as a user finds it
  await page.getByRole('searchbox', { name: 'بحث' }).fill(name);
  await page.locator('.project-list tbody tr').filter({ hasText: name }).getByRole('button', { name: 'فتح' }).click();
  await page.getByRole('heading', { level: 1, name: 'لوحة المشروع' }).waitFor();
}

async function main() {
  const { stdout: project_text } = await promisify(execFile)(path.join(build, 'bench', 'synthetic_project_json'), ['5500'], {
    maxBuffer: 256 * 1024 * 1024,
  });
  const host = await start_devhost();
  const browser = await launch_browser({ native_host: host });
  const { page } = browser;
  browser.context.setDefaultTimeout(60_000);
  try {
    await core(host, 'create_admin', ADMIN);
    const big = await core(host, 'new_project', { name: 'Synthetic 5500' });
    const synthetic = JSON.parse(project_text);
    synthetic.info.name = 'Synthetic 5500';
    await core(host, 'save_project', { id: big, project: synthetic });
    for (let i = 1; i < STORED; i++) await core(host, 'new_project', { name: `مشروع ${i}` });

    await page.addInitScript(watch_keys);
    await page.goto(host.url);
    await page.getByRole('heading', { level: 1, name: 'الرئيسية', exact: true }).waitFor();
    await page.locator('.project-list tbody tr[data-row]').first().waitFor();

    // Home mounted → the list drawn, the rows about the view (from another
    // screen, so the list loads anew).
    const list_times = [];
    await page.getByRole('button', { name: 'النظام' }).click();
    for (let i = 0; i < 10; i++) {
      await page.getByRole('button', { name: 'التحديثات' }).click();
      await page.getByRole('heading', { level: 1, name: 'التحديثات' }).waitFor();
      list_times.push(
        await page.evaluate(
          () =>
            new Promise((resolve) => {
              const home = [...document.querySelectorAll('aside.sidebar button')].find(
                (b) => b.textContent.trim() === 'الرئيسية',
              );
              const start = performance.now();
              home.click();
              const check = () => {
                if (document.querySelector('.project-list tbody tr[data-row]')) {
                  requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - start), 0));
                } else requestAnimationFrame(check);
              };
              check();
            }),
        ),
      );
    }
    report(`home mounted → list drawn, ${STORED} stored`, list_times);

    const search = page.getByRole('searchbox', { name: 'بحث' });
    report(`search keystroke → next frame (${STORED} projects)`, await key_frames(page, search, '1234567890'));
    const settle = [];
    for (const text of ['5', '', '99', '', 'مشروع 7', '']) {
      settle.push(
        await page.evaluate(
          (typed) =>
            new Promise((resolve) => {
              const field = document.querySelector('.list-search');
              // the rows drawn, by their count and the first and last of them
              const drawn = () => {
                const rows = document.querySelectorAll('.project-list tbody tr');
                return `${rows.length}|${rows[0]?.textContent}|${rows[rows.length - 1]?.textContent}`;
              };
              const before = drawn();
              const start = performance.now();
              const setter = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
              setter.call(field, typed);
              field.dispatchEvent(new Event('input', { bubbles: true }));
              const check = () => {
                if (drawn() !== before) {
                  requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - start), 0));
                } else if (performance.now() - start > 2000) resolve(NaN);
                else requestAnimationFrame(check);
              };
              check();
            }),
          text,
        ),
      );
    }
    report('search text set → filtered list drawn', settle.filter((t) => !Number.isNaN(t)));

    // The 5,500-row project: its dashboard after the calculation answers.
    const dashboard = [];
    for (let i = 0; i < 5; i++) {
      await page.evaluate(() => {
        performance.clearResourceTimings();
        window.__figures_painted = new Promise((resolve) => {
          const observer = new MutationObserver(() => {
            if (!document.querySelector('.kpi-row')) return;
            observer.disconnect();
            requestAnimationFrame(() => setTimeout(() => resolve(performance.now()), 0));
          });
          observer.observe(document.body, { childList: true, subtree: true });
        });
      });
      await open_project(page, 'Synthetic 5500');
      dashboard.push(
        await page.evaluate(async () => {
          const painted = await window.__figures_painted;
          // Opening sends load_project, then calculate and review together: of the
          // large replies (the list of projects is smaller), the second started is the calculation's.
          const [, answer] = performance
            .getEntriesByType('resource')
            .filter((e) => e.name.endsWith('/zorv/invoke') && e.encodedBodySize > 500_000)
            .sort((a, b) => a.startTime - b.startTime);
          return painted - answer.responseEnd;
        }),
      );
      await page.getByRole('button', { name: 'الرئيسية', exact: true }).click();
    }
    report('5,500-row dashboard: answer received → key figures painted', dashboard);

    await open_project(page, 'Synthetic 5500');
    await page.locator('.kpi-row').waitFor();
    await page.getByRole('button', { name: /إعدادات الحصر/ }).first().click();
    report('settings field keystroke → next frame (5,500 rows)', await key_frames(page, page.getByLabel('الطول التجاري للسيخ'), '1234567890'));
    await page.getByRole('button', { name: 'المشروع والقسيمة' }).click();
    report('project-data field keystroke → next frame (5,500 rows)', await key_frames(page, page.getByLabel('اسم المشروع'), 'abcdefghij'));
    if (browser.page_errors.length) console.log('page errors:', browser.page_errors);
  } finally {
    await browser.close();
    await host.stop();
  }
}

await main();
