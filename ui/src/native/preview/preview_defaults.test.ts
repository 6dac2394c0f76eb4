// The preview's copies of the core's defaults must stay what the core itself
// gives a new project: asked here of the real core through zorv-ipc.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { afterAll, describe, expect, test } from 'vitest';
import { preview_new_project } from './projects';

const ipc = process.env.ZORV_IPC ?? path.resolve(__dirname, '../../../../build/zorv-ipc');
const home = mkdtempSync(path.join(tmpdir(), 'zorv-preview-defaults-'));
afterAll(() => rmSync(home, { recursive: true, force: true }));

/** The core's answers to a few calls, in one process so the login holds. */
function ask_core(calls: [string, object][]): unknown[] {
  const input = calls.map(([cmd, args]) => JSON.stringify({ cmd, args })).join('\n') + '\n';
  const output = execFileSync(ipc, [], {
    input,
    env: {
      PATH: process.env.PATH,
      HOME: home,
      XDG_DATA_HOME: path.join(home, 'data'),
      XDG_CONFIG_HOME: path.join(home, 'config'),
      XDG_RUNTIME_DIR: path.join(home, 'run'),
    },
  });
  return output
    .toString('utf8')
    .split('\n')
    .filter((line) => line.startsWith('{"ok"') || line.startsWith('{"err"'))
    .map((line) => {
      const reply = JSON.parse(line);
      if ('err' in reply) throw new Error(reply.err);
      return reply.ok;
    });
}

describe.skipIf(!existsSync(ipc))('the preview against the core', () => {
  test('a new project has the core defaults, settings and floor rows alike', () => {
    const [, id] = ask_core([
      ['create_admin', { username: 'admin', displayName: 'مدير', password: '12345678' }],
      ['new_project', { name: 'فيلا' }],
    ]);
    const [, core] = ask_core([
      ['login', { username: 'admin', password: '12345678' }],
      ['load_project', { id }],
    ]) as [unknown, Record<string, unknown>];
    const preview = preview_new_project('فيلا') as unknown as Record<string, unknown>;
    expect(preview.settings).toEqual(core.settings);
    expect(preview.info).toEqual(core.info);
    expect(preview.backfill).toEqual(core.backfill);
  });
});
