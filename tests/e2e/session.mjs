// What the screen tests share: an administrator made through the core's own
// call, a page already signed in, the navigation, and kept screenshots.
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import path from 'node:path';
import { after, before } from 'node:test';
import { artifacts_dir, launch_browser, start_devhost } from './harness.mjs';

export const ADMIN = { username: 'admin', displayName: 'مدير النظام', password: 'kuwait-2024' };

/** A devhost whose core holds a signed-in administrator, and a browser on its page. */
export async function signed_in_page() {
  const host = await start_devhost();
  const made = await host.call('create_admin', ADMIN);
  assert.ok(made.ok, JSON.stringify(made));
  const browser = await launch_browser({ native_host: host });
  const page = browser.page;
  await page.goto(host.url);
  await page.getByRole('heading', { level: 1, name: 'الرئيسية', exact: true }).waitFor();
  return { host, browser, page };
}

/**
 * Registers the suite's set-up and tear-down; the returned object holds
 * host, browser and page once the suite runs.
 */
export function use_signed_in_page() {
  const session = {};
  before(async () => {
    Object.assign(session, await signed_in_page());
  });
  after(async () => {
    await session.browser?.close();
    await session.host?.stop();
  });
  return session;
}

/** The core's answer, failing the test on its refusal. */
export async function core(host, cmd, args = {}) {
  const reply = await host.call(cmd, args);
  assert.ok('ok' in reply, `${cmd}: ${reply.err}`);
  return reply.ok;
}

export const sidebar = (page) => page.locator('aside.sidebar');
export const nav = (page, name) => sidebar(page).getByRole('button', { name, exact: true }).click();
export const title = (page, name) => page.getByRole('heading', { level: 1, name, exact: true }).waitFor();

export async function screenshot(page, name) {
  await mkdir(artifacts_dir, { recursive: true });
  // the main column scrolls by itself: show its top
  await page.evaluate(() => document.querySelector('.main-column')?.scrollTo(0, 0));
  await page.screenshot({ path: path.join(artifacts_dir, `${name}.png`), fullPage: true });
}
