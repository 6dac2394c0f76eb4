import { describe, expect, test, vi } from 'vitest';
import type { Project } from '../../model/project';
import * as dev from './dev_service';
import { list_projects, load_project } from './projects';

const project = { info: { name: 'x' } } as unknown as Project;

const unreachable = () => vi.spyOn(globalThis, 'fetch').mockRejectedValue(new TypeError('Failed to fetch'));
const answering = (status: number, body: string) =>
  vi.spyOn(globalThis, 'fetch').mockImplementation(async () => new Response(body, { status }));

test('calculate posts the project as JSON to the local service', async () => {
  const fetch = answering(200, '{"earthworks":{}}');
  expect(await dev.preview_calculate(project)).toEqual({ earthworks: {} });
  const [url, init] = fetch.mock.calls[0];
  expect(url).toBe('http://127.0.0.1:5181/calculate');
  expect(init).toMatchObject({ method: 'POST', headers: { 'Content-Type': 'application/json' } });
  expect(JSON.parse(init!.body as string)).toEqual(project);
});

describe('calculate', () => {
  test('without the service there are no results and no message', async () => {
    unreachable();
    expect(await dev.preview_calculate(project)).toBeNull();
  });

  test('a failure whose body is a JSON text fails with that text', async () => {
    answering(400, '"invalid args `project`"');
    await expect(dev.preview_calculate(project)).rejects.toBe('invalid args `project`');
  });

  test('any other failure gives no results', async () => {
    answering(500, '{"detail":1}');
    expect(await dev.preview_calculate(project)).toBeNull();
  });
});

test.each([
  ['unreachable', unreachable],
  ['failing', () => answering(400, '"bad"')],
])('review, %s, gives none', async (_name, setup) => {
  setup();
  expect(await dev.preview_review(project)).toBeNull();
});

describe('import', () => {
  test('without the service it is refused with its message', async () => {
    unreachable();
    await expect(dev.preview_import_run(project, {})).rejects.toBe(
      'الاستيراد في معاينة المتصفح يحتاج خادم التطوير (zt-engine-dev).',
    );
  });

  test.each([
    ['"الملف فارغ"', 'الملف فارغ'],
    ['{"error":"x"}', '{"error":"x"}'],
    ['plain words', 'plain words'],
  ])('a failure with body %s fails with %j', async (body, text) => {
    answering(422, body);
    await expect(dev.preview_import_apply(project, {})).rejects.toBe(text);
  });

  test('posts the project and the input together', async () => {
    const fetch = answering(200, '{"fatal":null}');
    await dev.preview_import_run(project, { quantities: 'a,b' });
    expect(fetch.mock.calls[0][0]).toBe('http://127.0.0.1:5181/import_run');
    expect(JSON.parse(fetch.mock.calls[0][1]!.body as string)).toEqual({ project, input: { quantities: 'a,b' } });
  });
});

test('the example project is stored as a new preview project', async () => {
  answering(200, JSON.stringify({ info: { name: 'مثال' }, settings: {} }));
  expect(await dev.preview_example_available()).toBe(true);
  const id = await dev.preview_load_example();
  expect(list_projects()[0]).toMatchObject({ id, name: 'مثال' });
  expect(load_project(id).settings.stock).toBe(12);
});

test('no service, no example', async () => {
  unreachable();
  expect(await dev.preview_example_available()).toBe(false);
});
