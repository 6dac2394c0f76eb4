// A project for the report and pricing flows: the devhost's example villa
// with a footing and the covers set so the review has findings on both the
// footings sheet and the settings, seeded through the core's own commands.
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const example_file = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../tools/devhost/example_project.json');
export const PASSWORD = 'kuwait-2024';

async function ok(host, cmd, args) {
  const reply = await host.call(cmd, args);
  if ('err' in reply) throw new Error(`${cmd}: ${reply.err}`);
  return reply.ok;
}

/** Signs in the first administrator, stores the seeded project and returns its id and content. */
export async function seed_project(host, { name = 'فيلا التقرير', prices = [], extend = (p) => p } = {}) {
  await ok(host, 'create_admin', { username: 'admin', displayName: 'مدير النظام', password: PASSWORD });
  const id = await ok(host, 'new_project', { name });
  const fresh = await ok(host, 'load_project', { id });
  const example = JSON.parse(await readFile(example_file, 'utf8'));
  const project = extend({
    ...fresh,
    ...example,
    info: { ...example.info, name, client: 'شركة الاختبار', company: 'مكتب الاختبار الهندسي' },
    // footing F1 with bars far apart, so the review names its row
    footings: example.footings.map((f, i) => (i === 0 ? { ...f, bot_l: { dia: 16, spacing: 600 } } : f)),
    settings: { ...fresh.settings, cov_f: 20 },
    pricing: { unit_prices: prices },
  });
  await ok(host, 'save_project', { id, project });
  return { id, project, call: (cmd, args) => ok(host, cmd, args) };
}

