// What every browser test needs: zorv-devhost on a fresh home, and Debian's
// chromium, headless, on a fresh profile, reaching nothing but 127.0.0.1.
import { spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { mkdir, mkdtemp, rm } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { install_bridge } from './bridge.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const devhost_binary = process.env.ZORV_DEVHOST ?? path.join(repo, 'build', 'zorv-devhost');
/** The devhost that trusts the RFC 8032 test key, for signed update files. */
export const test_key_devhost = process.env.ZORV_DEVHOST_TEST ?? path.join(repo, 'build', 'zorv-devhost-test');
export const artifacts_dir = process.env.ZORV_TEST_ARTIFACTS ?? path.join(repo, 'build', 'test-artifacts');

const CHROMIUM = '/usr/bin/chromium';
const CHROMIUM_FLAGS = [
  '--no-sandbox',
  '--disable-gpu',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
  '--disable-quic',
  // Nothing but 127.0.0.1 is reached: other names do not resolve, and every
  // other address goes to a proxy that is not there (loopback bypasses any
  // proxy). Cut off here rather than by a route in the browser context, which
  // would pass every request, megabytes of calls included, through this
  // process: a 2.8 MB call took 0.6 s instead of 0.26.
  '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
  '--proxy-server=http://127.0.0.1:9',
];
const STARTUP_LIMIT_MS = 10_000;
// Waits for what the page shows; the splash alone takes 1.7 seconds.
const ACTION_LIMIT_MS = 10_000;

async function fresh_home() {
  const home = await mkdtemp(path.join(tmpdir(), 'zorv-e2e-home-'));
  const run = path.join(home, 'run');
  await mkdir(run, { mode: 0o700 });
  return {
    home,
    env: {
      PATH: process.env.PATH,
      HOME: home,
      XDG_DATA_HOME: path.join(home, '.local', 'share'),
      XDG_CONFIG_HOME: path.join(home, '.config'),
      XDG_CACHE_HOME: path.join(home, '.cache'),
      XDG_RUNTIME_DIR: run,
      TZ: 'UTC',
    },
  };
}

function ready_line(child) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('zorv-devhost did not start in time')), STARTUP_LIMIT_MS);
    child.once('exit', (code) => reject(new Error(`zorv-devhost ended at start (status ${code})`)));
    createInterface({ input: child.stdout }).once('line', (line) => {
      clearTimeout(timer);
      resolve(JSON.parse(line));
    });
  });
}

/**
 * Starts zorv-devhost with HOME and the XDG folders in a new temporary folder.
 * The result knows the page's address and the run's token, calls the core
 * the way the page does, and stops the devhost and removes the folder.
 */
export async function start_devhost(args = [], { binary = devhost_binary } = {}) {
  const { home, env } = await fresh_home();
  const child = spawn(binary, args, { env, stdio: ['ignore', 'pipe', 'inherit'] });
  const exited = new Promise((resolve) => child.once('exit', resolve));
  let ready;
  try {
    ready = await ready_line(child);
  } catch (error) {
    child.kill('SIGKILL');
    await rm(home, { recursive: true, force: true });
    throw error;
  }
  const { url, token, engine } = ready;

  const post = (route, body) =>
    fetch(`${url}/zorv/${route}`, {
      method: 'POST',
      headers: { 'X-Zorv-Token': token, 'Content-Type': 'application/json' },
      body: JSON.stringify(body),
    });

  return {
    url,
    token,
    engine,
    home,
    /** The core's reply envelope, {ok} or {err}, as the page would get it. */
    async call(cmd, args = {}) {
      const response = await post('invoke', { cmd, args });
      if (!response.ok) throw new Error(`invoke ${cmd}: ${response.status} ${await response.text()}`);
      return response.json();
    },
    /** Answers for the next file dialogs, in order: paths, or 'cancel'. */
    async queue_dialog(...answers) {
      const response = await post('dialog', answers);
      if (!response.ok) throw new Error(`dialog: ${response.status} ${await response.text()}`);
    },
    /** A second launch of the program with this command line (its path first). */
    async second_launch(...args) {
      const response = await post('second-launch', ['zorv', ...args]);
      if (!response.ok) throw new Error(`second launch: ${response.status} ${await response.text()}`);
    },
    /** The same, started in `folder`, against which its relative paths are read. */
    async second_launch_in(folder, ...args) {
      const response = await post('second-launch', { args: ['zorv', ...args], folder });
      if (!response.ok) throw new Error(`second launch: ${response.status} ${await response.text()}`);
    },
    /** Resolves with the devhost's exit status once it has ended by itself. */
    exited,
    async stop() {
      if (child.exitCode === null) child.kill('SIGTERM');
      await exited;
      await rm(home, { recursive: true, force: true });
    },
  };
}

/**
 * Headless chromium on a new empty profile. With a devhost given, every page
 * gets window.__ZORV__ (the program's mode); without one, the page runs as a
 * plain browser's preview. Requests to anything but 127.0.0.1 are cut off,
 * and the page's uncaught errors are collected in `page_errors`.
 */
export async function launch_browser({ native_host } = {}) {
  const profile = await mkdtemp(path.join(tmpdir(), 'zorv-e2e-profile-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    args: CHROMIUM_FLAGS,
    viewport: { width: 1366, height: 820 },
  });
  context.setDefaultTimeout(ACTION_LIMIT_MS);
  if (native_host) await context.addInitScript(install_bridge, { base: native_host.url, token: native_host.token });

  const page = context.pages()[0] ?? (await context.newPage());
  const page_errors = [];
  page.on('pageerror', (error) => page_errors.push(error.message));
  return {
    context,
    page,
    page_errors,
    async close() {
      await context.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
}

const axe_source = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
// What counts: the WCAG 2.1 A and AA rules, contrast among them.
const AXE_TAGS = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'];

/**
 * Runs axe-core on what the page shows now and fails on any serious or
 * critical violation, naming the rule and the elements. Every test calls it
 * for each screen, dialog and theme it visits.
 */
export async function expect_accessible(page, where) {
  // Evaluated through the browser's debugging channel: the page's content policy allows no eval.
  if (!(await page.evaluate(() => 'axe' in window))) await page.evaluate(axe_source);
  // Transitions (the splash's fade, a theme's colours) must have ended.
  await page.evaluate(() => Promise.all(document.getAnimations().map((a) => a.finished.catch(() => {}))));
  const violations = await page.evaluate(
    (tags) =>
      window.axe
        .run(document, { runOnly: { type: 'tag', values: tags }, resultTypes: ['violations'] })
        .then((result) =>
          result.violations
            .filter((v) => v.impact === 'serious' || v.impact === 'critical')
            .map((v) => ({
              rule: v.id,
              impact: v.impact,
              nodes: v.nodes.slice(0, 5).map((n) => `${n.target.join(' ')}: ${n.failureSummary.split('\n').slice(1).join(' ')}`),
            })),
        ),
    AXE_TAGS,
  );
  if (violations.length) {
    throw new Error(`accessibility (${where}):\n` + violations.map((v) => `  ${v.rule} (${v.impact})\n    ${v.nodes.join('\n    ')}`).join('\n'));
  }
}
