// What the sheet flows share: a signed-in page with a project that the core
// made, the way to a sheet, and the texts a grid should show for the core's
// own calculation of the content typed.
import { mkdir, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { artifacts_dir } from './harness.mjs';

export const PASSWORD = 'kuwait-2024';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

/** Runs `check` until it stops throwing; after `ms` the last failure stands. */
export async function eventually(check, ms = 15_000) {
  const end = Date.now() + ms;
  for (;;) {
    try {
      return await check();
    } catch (error) {
      if (Date.now() > end) throw error;
      await sleep(60);
    }
  }
}

/** A copy of the row with the value at the dotted key, making missing records on the way. */
export function with_value(row, key, value) {
  const [step, ...rest] = key.split('.');
  const copy = { ...(row ?? {}) };
  copy[step] = rest.length === 0 ? value : with_value(typeof row?.[step] === 'object' ? row[step] : {}, rest.join('.'), value);
  return copy;
}

/** The display form of a quantity: en-US grouping, at most `d` decimals, "—" for what is not a number. */
export function shown(value, d) {
  if (typeof value !== 'number' || !Number.isFinite(value)) return '—';
  if (value === 0) return '0';
  return new Intl.NumberFormat('en-US', { maximumFractionDigits: d }).format(value);
}

/**
 * A signed-in administrator and a project the core made and saved; the page
 * is then handed the project the way a second launch hands over a project
 * document. The core has no document commands yet, so the test answers
 * `open_project_file` with the project's id; every other call reaches the core.
 */
export async function open_core_project(host, page, id) {
  const invoke = (url) => url.pathname === '/zorv/invoke';
  const answer = async (route) => {
    const { cmd } = route.request().postDataJSON();
    if (cmd === 'open_project_file') await route.fulfill({ json: { ok: id } });
    else await route.fallback();
  };
  await page.route(invoke, answer);
  await page.goto(host.url);
  await page.locator('aside.sidebar').waitFor();
  const document = path.join(host.home, 'project.zvproj');
  await writeFile(document, 'ZORV');
  await host.second_launch(document);
  await page.getByRole('heading', { level: 1, name: 'لوحة المشروع' }).waitFor();
  // Calls from here on go straight to the core, not through the test.
  await page.unroute(invoke, answer);
}

/** Shows a screen of step 4 through the navigation. */
export async function show_screen(page, label) {
  const nav = page.locator('nav.nav-tree');
  const step = nav.locator('button.nav-step', { hasText: 'حصر الهيكل الإنشائي' });
  if ((await step.getAttribute('aria-expanded')) !== 'true') await step.click();
  await nav.locator('button.nav-leaf').filter({ hasText: new RegExp(`^${label}`) }).click();
  await page.getByRole('heading', { level: 1, name: label, exact: true }).waitFor();
}

/** Types one cell of a grid row: [aria label, kind, shown value]. */
export async function type_cell(row, [label, kind, value]) {
  const cell = row.getByLabel(label, { exact: true });
  if (kind === 'dia') await cell.selectOption({ label: `Ø${value}` });
  else if (kind === 'select') await cell.selectOption({ label: value });
  else if (kind === 'bool') await cell.selectOption({ label: value === null ? '(نعم)' : value ? 'نعم' : 'لا' });
  else await cell.fill(String(value));
}

export const result_texts = (row) => row.locator('td.result-cell, td.check-cell').allTextContents();

export async function keep_screenshot(target, name) {
  await mkdir(artifacts_dir, { recursive: true });
  await target.screenshot({ path: path.join(artifacts_dir, name) });
}
