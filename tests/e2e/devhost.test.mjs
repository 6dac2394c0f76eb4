// zorv-devhost's own rules: loopback only, the run's token on every call,
// no page of another origin, nothing served beyond the built front-end,
// bounded requests, and the core's events on the stream.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { after, before, describe, test } from 'node:test';
import { start_devhost } from './harness.mjs';
import { http_text, raw_request } from './raw_http.mjs';

const CONTENT_POLICY =
  "default-src 'self'; img-src 'self' data:; style-src 'self' 'unsafe-inline'; font-src 'self' data:";

describe('zorv-devhost', () => {
  let host;
  let port;
  let own_host;

  before(async () => {
    host = await start_devhost();
    own_host = new URL(host.url).host;
    port = Number(new URL(host.url).port);
  });

  after(async () => {
    await host?.stop();
  });

  const invoke = (fields, call = { cmd: 'no_such_command', args: {} }) =>
    raw_request(port, http_text('POST /zorv/invoke HTTP/1.1', fields, JSON.stringify(call)));

  test('listens on 127.0.0.1 only', async () => {
    // The kernel's table of TCP sockets: local address and port in hex, state 0A is listening.
    const port_hex = port.toString(16).toUpperCase().padStart(4, '0');
    const listening = (await readFile('/proc/net/tcp', 'utf8'))
      .split('\n')
      .map((line) => line.trim().split(/\s+/))
      .filter((columns) => columns[3] === '0A' && columns[1]?.endsWith(`:${port_hex}`))
      .map((columns) => columns[1]);
    assert.deepEqual(listening, [`0100007F:${port_hex}`]);
    const listening_v6 = (await readFile('/proc/net/tcp6', 'utf8').catch(() => ''))
      .split('\n')
      .filter((line) => line.includes(`:${port_hex} `) && line.trim().split(/\s+/)[3] === '0A');
    assert.deepEqual(listening_v6, []);
  });

  test('a command call needs the run\'s token', async () => {
    const wrong_token = host.token.replace(/./, (c) => (c === '0' ? '1' : '0'));
    assert.equal((await invoke([`Host: ${own_host}`])).status, 401);
    assert.equal((await invoke([`Host: ${own_host}`, `X-Zorv-Token: ${wrong_token}`])).status, 401);
    assert.equal(
      (await invoke([`Host: ${own_host}`, `X-Zorv-Token: ${host.token}`, `X-Zorv-Token: ${host.token}`])).status,
      401,
    );

    const answered = await invoke([`Host: ${own_host}`, `X-Zorv-Token: ${host.token}`]);
    assert.equal(answered.status, 200);
    assert.ok(answered.answer.endsWith('{"err":"Command no_such_command not found"}'));
  });

  test('a request that names another host is refused, token or not', async () => {
    const refused = await invoke([`Host: attacker.example:${port}`, `X-Zorv-Token: ${host.token}`]);
    assert.equal(refused.status, 421);
    const page = await raw_request(port, http_text('GET / HTTP/1.1', [`Host: attacker.example:${port}`]));
    assert.equal(page.status, 421);
  });

  test('a page of another origin cannot call, even with the token', async () => {
    const fields = [`Host: ${own_host}`, `X-Zorv-Token: ${host.token}`];
    assert.equal((await invoke([...fields, 'Origin: http://attacker.example'])).status, 403);
    assert.equal((await invoke([...fields, 'Origin: http://localhost:5180'])).status, 403);
    assert.equal((await invoke([...fields, `Origin: http://${own_host}`])).status, 200);
  });

  test('the page comes with the program\'s content policy, and nothing beyond the front-end is served', async () => {
    const page = await fetch(`${host.url}/`);
    assert.equal(page.status, 200);
    assert.equal(page.headers.get('content-security-policy'), CONTENT_POLICY);
    assert.match(await page.text(), /<div id="root">/);

    for (const target of ['/../CMakeLists.txt', '/assets/../../README.md', '/%2e%2e/Makefile', '/.vite']) {
      const refused = await raw_request(port, http_text(`GET ${target} HTTP/1.1`, [`Host: ${own_host}`]));
      assert.equal(refused.status, 404, target);
    }
  });

  test('requests beyond the size limits are refused before they are read', async () => {
    const long_field = `X-Filler: ${'y'.repeat(20 * 1024)}`;
    const long_head = await raw_request(port, http_text('GET / HTTP/1.1', [`Host: ${own_host}`, long_field]));
    assert.equal(long_head.status, 431);

    const huge_body = await raw_request(
      port,
      http_text('POST /zorv/invoke HTTP/1.1', [`Host: ${own_host}`, `X-Zorv-Token: ${host.token}`,
        `Content-Length: ${64 * 1024 * 1024 + 1}`]),
    );
    assert.equal(huge_body.status, 413);
  });

  test('the core\'s events reach an open event stream, in order', async () => {
    const stream = await fetch(`${host.url}/zorv/events`, { headers: { 'X-Zorv-Token': host.token } });
    assert.equal(stream.status, 200);
    assert.equal(stream.headers.get('content-type'), 'text/event-stream; charset=utf-8');
    const reader = stream.body.pipeThrough(new TextDecoderStream()).getReader();
    let received = '';
    const read_until = async (text) => {
      while (!received.includes(text)) received += (await reader.read()).value;
    };
    await read_until(': subscribed\n\n');

    await host.second_launch('--cad-send', '/tmp/zorv-e2e-export');
    assert.deepEqual(await host.call('open_path', { path: '/tmp/zorv-e2e-export' }), { ok: null });
    await read_until('event: open_path\n');
    await read_until('\n\n');
    await reader.cancel();

    const frames = received.split('\n\n').filter((frame) => frame.startsWith('event: '));
    assert.deepEqual(frames, ['event: cad-send\ndata: null', 'event: open_path\ndata: "/tmp/zorv-e2e-export"']);
  });

  test('file dialogs answer from the queue, in order', async () => {
    await host.queue_dialog('/tmp/report - ZORV.pdf', 'cancel');
    assert.deepEqual(await host.call('pick_pdf_path', { name: 'فيلا' }), { ok: '/tmp/report - ZORV.pdf' });
    assert.deepEqual(await host.call('pick_pdf_path', { name: 'فيلا' }), { ok: null });
    assert.deepEqual(await host.call('pick_pdf_path', { name: 'فيلا' }), { ok: null });
  });
});
