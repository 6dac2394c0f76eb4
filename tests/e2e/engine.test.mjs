// zorv-devhost --engine: the browser preview's engine service on
// 127.0.0.1:5181, answered by the real core, for the development server's
// pages only.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { start_devhost } from './harness.mjs';

const DEV_SERVER = 'http://localhost:5180';

describe('the preview\'s engine service', () => {
  let host;
  let engine;

  before(async () => {
    host = await start_devhost(['--engine']);
    engine = host.engine;
  });

  after(async () => {
    await host?.stop();
  });

  const post = (route, body, headers = {}) =>
    fetch(`${engine}${route}`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', ...headers },
      body: typeof body === 'string' ? body : JSON.stringify(body),
    });

  test('a browser preflight is granted to the development server and to no other origin', async () => {
    const preflight = (origin) =>
      fetch(`${engine}/calculate`, {
        method: 'OPTIONS',
        headers: { Origin: origin, 'Access-Control-Request-Method': 'POST', 'Access-Control-Request-Headers': 'content-type' },
      });
    const granted = await preflight(DEV_SERVER);
    assert.equal(granted.status, 204);
    assert.equal(granted.headers.get('access-control-allow-origin'), DEV_SERVER);
    assert.match(granted.headers.get('access-control-allow-headers'), /Content-Type/i);

    const refused = await preflight('http://attacker.example');
    assert.equal(refused.status, 403);
    assert.equal(refused.headers.get('access-control-allow-origin'), null);
  });

  test('a call from another origin is not run at all', async () => {
    const refused = await post('/calculate', {}, { Origin: 'http://attacker.example' });
    assert.equal(refused.status, 403);
  });

  test('a body that is not declared JSON is refused, so no page can skip the preflight', async () => {
    const refused = await fetch(`${engine}/calculate`, { method: 'POST', headers: { 'Content-Type': 'text/plain' }, body: '{}' });
    assert.equal(refused.status, 415);
  });

  test('the example project is one the core reads', async () => {
    const answer = await fetch(`${engine}/example`, { headers: { Origin: DEV_SERVER } });
    assert.equal(answer.status, 200);
    assert.equal(answer.headers.get('access-control-allow-origin'), DEV_SERVER);
    const example = await answer.json();
    assert.equal(example.info.name, 'فيلا نموذجية — الصباحية');
    assert.ok(example.footings.length > 0 && example.columns.length > 0 && example.slabs.length > 0);
    assert.ok(example.settings.rebar.length > 0, 'the default settings are filled in');
  });

  test('the example project calculates through the core, row for row', async () => {
    const example = await (await fetch(`${engine}/example`)).json();
    const answer = await post('/calculate', example, { Origin: DEV_SERVER });
    assert.equal(answer.status, 200);
    assert.equal(answer.headers.get('access-control-allow-origin'), DEV_SERVER);
    const result = await answer.json();
    assert.equal(result.footings.length, example.footings.length);
    assert.equal(result.columns.length, example.columns.length);

    const review = await post('/review', example);
    assert.equal(review.status, 200);
    assert.ok(Array.isArray((await review.json()).findings));
  });

  test('a project the core cannot read fails with the core\'s text as a JSON string', async () => {
    const answer = await post('/calculate', { info: 5 });
    assert.equal(answer.status, 422);
    const text = await answer.json();
    assert.equal(typeof text, 'string');
    assert.ok(text.startsWith('invalid args `project` for command `calculate`: '), text);
  });

  test('a body that is not one JSON value is refused before the core sees it', async () => {
    const answer = await post('/calculate', '{"info": {}}, "project": {}');
    assert.equal(answer.status, 400);
    assert.equal(typeof (await answer.json()), 'string');
  });
});
