// install_update through zorv-ipc-test: the reply, the installer started
// from the private folder with its switches, then the quit event about
// 0.8 s later; a failed start keeps the program answering.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdir, mkdtemp, readFile, rm, stat } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';
import { write_update } from './update_files.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const ipc_binary = process.env.ZORV_IPC_TEST ?? path.join(repo, 'build', 'zorv-ipc-test');

let home;
before(async () => {
  home = await mkdtemp(path.join(tmpdir(), 'zorv-ipc-update-'));
  await mkdir(path.join(home, 'run'), { mode: 0o700 });
});
after(async () => {
  await rm(home, { recursive: true, force: true });
});

/** zorv-ipc-test on `home`; lines() yields each output line with its arrival time. */
function start_ipc() {
  const env = {
    PATH: process.env.PATH,
    HOME: home,
    XDG_DATA_HOME: path.join(home, '.local', 'share'),
    XDG_CONFIG_HOME: path.join(home, '.config'),
    XDG_RUNTIME_DIR: path.join(home, 'run'),
    TZ: 'UTC',
  };
  const child = spawn(ipc_binary, [], { env, stdio: ['pipe', 'pipe', 'inherit'] });
  const exited = new Promise((resolve) => child.once('exit', (code) => resolve(code)));
  const waiting = [];
  const queued = [];
  createInterface({ input: child.stdout }).on('line', (line) => {
    const item = { line: JSON.parse(line), at: performance.now() };
    if (waiting.length) waiting.shift()(item);
    else queued.push(item);
  });
  const next = (limit_ms = 5000) =>
    queued.length
      ? Promise.resolve(queued.shift())
      : new Promise((resolve) => {
          const take = (item) => {
            clearTimeout(timer);
            resolve(item);
          };
          const timer = setTimeout(() => {
            waiting.splice(waiting.indexOf(take), 1);
            resolve(null);
          }, limit_ms);
          waiting.push(take);
        });
  return {
    exited,
    next,
    send(cmd, args = {}) {
      child.stdin.write(JSON.stringify({ cmd, args }) + '\n');
    },
    async call(cmd, args = {}) {
      this.send(cmd, args);
      return (await next()).line;
    },
    close: () => child.stdin.end(),
  };
}

test('a failed start answers its text and the program goes on', async () => {
  const updates = path.join(home, 'ZORV', 'Updates');
  await write_update(updates, { installer: 'not a program\n' });
  const ipc = start_ipc();
  assert.deepEqual(await ipc.call('install_update'), { err: 'تعذّر تشغيل المثبّت: Exec format error' });
  assert.equal(await ipc.next(1200), null, 'no quit event');
  assert.equal((await ipc.call('app_info')).ok.version, '0.9.1');
  ipc.close();
  assert.equal(await ipc.exited, 0);
  await rm(updates, { recursive: true });
});

test('install_update starts the private copy and quits 0.8 s later', async () => {
  const updates = path.join(home, 'ZORV', 'Updates');
  await write_update(updates);
  const ipc = start_ipc();
  assert.ok('ok' in (await ipc.call('create_admin', { username: 'admin', displayName: 'مدير', password: '12345678' })));
  const check = (await ipc.call('check_update')).ok;
  assert.equal(check.found.version, '1.0.0');
  assert.equal(check.found.released, '2024-1-5');

  ipc.send('install_update');
  const reply = await ipc.next();
  assert.deepEqual(reply.line, { ok: '1.0.0' });
  const quit = await ipc.next(3000);
  assert.deepEqual(quit?.line, { event: 'quit', payload: null });
  const delay = quit.at - reply.at;
  assert.ok(delay > 700 && delay < 1500, `quit ${delay} ms after the reply`);

  const copy = path.join(home, 'run', 'zorv', 'ZORV_update_1.0.0.run');
  assert.equal((await stat(copy)).mode & 0o777, 0o700);
  assert.equal((await stat(path.join(home, 'run', 'zorv'))).mode & 0o777, 0o700);
  const record = (await readFile(path.join(home, 'installer-record'), 'utf8')).split('\n');
  assert.deepEqual(record.slice(0, 5), ['/P', '/UPDATE', '/R', '/AllUsers', copy]);
  ipc.close();
  assert.equal(await ipc.exited, 0);
});
