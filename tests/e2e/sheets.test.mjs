// The element sheets of step 4 in headless chromium against the real core:
// rows typed through the cells, the core's quantities and checks beside
// them, the footer totals, duplicating and deleting, the backfill panel, the
// block summary, the beams with their parts, and the saved project read back.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { launch_browser, start_devhost } from './harness.mjs';
import {
  PASSWORD, eventually, keep_screenshot, open_core_project, result_texts, show_screen, shown, type_cell, with_value,
} from './sheet_support.mjs';

const FLOORS = ['رقاب الأعمدة', 'السرداب', 'الأرضي', 'الأول', 'الثاني', 'السطح', 'ملحق السطح', 'السور', 'حائط الشناج'];

// Per sheet: its navigation label, project key, result list, result columns
// [field, decimals, total], the record "+ إضافة صف" starts from, and the
// cells typed [aria label, kind, value, key].
const SHEETS = [
  {
    id: 'earth', nav: 'الحفر والدفان', key: 'excavation', results: (r) => r.earthworks.rows,
    out: [['qty', 3, true]],
    fresh: { desc: '', kind: '', count: null, length: null, width: null, depth: null },
    cells: [
      ['الوصف', 'text', 'حفر عام للموقع', 'desc'],
      ['الطول', 'num', 10, 'length'],
      ['العرض', 'num', 2, 'width'],
      ['العمق', 'num', 1.5, 'depth'],
    ],
  },
  {
    id: 'footings', nav: 'القواعد', key: 'footings', results: (r) => r.footings,
    out: [['concrete', 3, true], ['blinding', 3, true], ['steel', 1, true], ['ratio', 1, false]],
    fresh: { mark: '', kind: '', count: null, length: null, width: null, depth: null },
    cells: [
      ['الرمز', 'text', 'F2', 'mark'],
      ['النوع', 'select', 'قاعدة منفصلة', 'kind'],
      ['العدد', 'num', 4, 'count'],
      ['الأبعاد الطول L', 'num', 2.2, 'length'],
      ['الأبعاد العرض B', 'num', 1.8, 'width'],
      ['الأبعاد العمق', 'num', 0.6, 'depth'],
      ['سفلي // L قطر', 'dia', 16, 'bot_l.dia'],
      ['سفلي // L تباعد', 'num', 150, 'bot_l.spacing'],
      ['سفلي // B قطر', 'dia', 16, 'bot_b.dia'],
      ['سفلي // B تباعد', 'num', 200, 'bot_b.spacing'],
    ],
  },
  {
    id: 'ties', nav: 'الشناجات', key: 'tie_beams', results: (r) => r.tie_beams,
    out: [['concrete', 3, true], ['blinding', 3, true], ['steel', 1, true], ['ratio', 1, false]],
    fresh: { mark: '', kind: '', count: null, width: null, depth: null, length: null },
    cells: [
      ['الرمز', 'text', 'TB1', 'mark'],
      ['النوع', 'select', 'شناجة رابطة', 'kind'],
      ['العدد', 'num', 1, 'count'],
      ['القطاع العرض b', 'num', 0.3, 'width'],
      ['القطاع العمق h', 'num', 0.6, 'depth'],
      ['القطاع الطول L', 'num', 14.5, 'length'],
      ['علوي مستمر عدد', 'num', 3, 'top.n'],
      ['علوي مستمر قطر', 'dia', 16, 'top.dia'],
      ['سفلي مستمر عدد', 'num', 3, 'bot.n'],
      ['سفلي مستمر قطر', 'dia', 16, 'bot.dia'],
      ['الكانات قطر', 'dia', 8, 'stirrup.dia'],
      ['الكانات تباعد', 'num', 150, 'stirrup.spacing'],
      ['الكانات أرجل', 'num', 2, 'stirrup.legs'],
    ],
  },
  {
    id: 'columns', nav: 'الأعمدة', key: 'columns', results: (r) => r.columns,
    out: [['concrete', 3, true], ['steel', 1, true], ['ratio', 1, false]],
    fresh: { mark: '', floor: '', shape: 'مستطيل', count: null, width: null, length: null, height: null },
    cells: [
      ['الرمز', 'text', 'C1', 'mark'],
      ['الدور', 'select', 'الأرضي', 'floor'],
      ['العدد', 'num', 6, 'count'],
      ['القطاع والارتفاع العرض / القطر', 'num', 0.3, 'width'],
      ['القطاع والارتفاع الطول', 'num', 0.6, 'length'],
      ['القطاع والارتفاع الارتفاع', 'num', 3.2, 'height'],
      ['الحديد الرئيسي 1 عدد', 'num', 8, 'main1.n'],
      ['الحديد الرئيسي 1 قطر', 'dia', 18, 'main1.dia'],
      ['الكانات قطر', 'dia', 10, 'tie_dia'],
      ['الكانات تباعد', 'num', 150, 'tie_spacing'],
    ],
  },
  {
    id: 'walls', nav: 'الحوائط الخرسانية', key: 'walls', results: (r) => r.walls,
    out: [['concrete', 3, true], ['steel', 1, true], ['ratio', 1, false]],
    fresh: { mark: '', location: '', count: null, length: null, height: null, thickness: null },
    cells: [
      ['الرمز', 'text', 'W1', 'mark'],
      ['الموقع', 'select', 'جدار سرداب', 'location'],
      ['العدد', 'num', 1, 'count'],
      ['الأبعاد الطول', 'num', 12, 'length'],
      ['الأبعاد الارتفاع', 'num', 3, 'height'],
      ['الأبعاد السُمك', 'num', 0.3, 'thickness'],
      ['أوجه التسليح', 'num', 2, 'faces'],
      ['رأسي (لكل وجه) قطر', 'dia', 12, 'vertical.dia'],
      ['رأسي (لكل وجه) تباعد', 'num', 200, 'vertical.spacing'],
      ['أفقي (لكل وجه) قطر', 'dia', 10, 'horizontal.dia'],
      ['أفقي (لكل وجه) تباعد', 'num', 200, 'horizontal.spacing'],
    ],
  },
  {
    id: 'slabs', nav: 'البلاطات', key: 'slabs', results: (r) => r.slabs,
    out: [['concrete', 3, true], ['steel', 1, true], ['ratio', 1, false]],
    fresh: { mark: '', kind: '', floor: '', count: null, x: null, y: null, thickness: null },
    cells: [
      ['الرمز', 'text', 'S1', 'mark'],
      ['النوع', 'select', 'سقف مصمت', 'kind'],
      ['الدور', 'select', 'الأول', 'floor'],
      ['العدد', 'num', 1, 'count'],
      ['الأبعاد البعد X', 'num', 12, 'x'],
      ['الأبعاد البعد Y', 'num', 10, 'y'],
      ['الأبعاد السُمك', 'num', 0.2, 'thickness'],
      ['سفلي // X قطر', 'dia', 12, 'bot_x.dia'],
      ['سفلي // X تباعد', 'num', 150, 'bot_x.spacing'],
      ['سفلي // Y قطر', 'dia', 12, 'bot_y.dia'],
      ['سفلي // Y تباعد', 'num', 150, 'bot_y.spacing'],
    ],
  },
  {
    id: 'stairs', nav: 'السلالم', key: 'stairs', results: (r) => r.stairs,
    out: [['slope_len', 3, false], ['concrete', 3, true], ['steel', 1, true], ['ratio', 1, false]],
    fresh: { mark: '', floor: '', kind: 'قلبة', count: null, going: null, rise: null, width: null, thickness: null },
    cells: [
      ['الرمز', 'text', 'ST1', 'mark'],
      ['الدور', 'select', 'الأرضي', 'floor'],
      ['العدد', 'num', 2, 'count'],
      ['الأبعاد المسقط الأفقي', 'num', 3.6, 'going'],
      ['الأبعاد الارتفاع الرأسي', 'num', 1.6, 'rise'],
      ['الأبعاد العرض', 'num', 1.2, 'width'],
      ['الأبعاد سُمك البلاطة', 'num', 0.15, 'thickness'],
      ['رئيسي قطر', 'dia', 12, 'main.dia'],
      ['رئيسي تباعد', 'num', 150, 'main.spacing'],
      ['توزيع قطر', 'dia', 10, 'dist.dia'],
      ['توزيع تباعد', 'num', 200, 'dist.spacing'],
    ],
  },
  {
    id: 'misc', nav: 'خرسانات متنوعة', key: 'misc', results: (r) => r.misc,
    out: [['qty', 3, true], ['steel', 1, true]],
    fresh: { desc: '', category: '', floor: '', grade: '', cement: '', count: null, length: null, width: null, height: null },
    cells: [
      ['الوصف', 'text', 'مانهول', 'desc'],
      ['التصنيف', 'select', 'خرسانة مسلحة أخرى', 'category'],
      ['الدور', 'select', 'الأرضي', 'floor'],
      ['الرتبة', 'select', 'K300', 'grade'],
      ['الأسمنت', 'select', 'عادي', 'cement'],
      ['العدد', 'num', 2, 'count'],
      ['الطول', 'num', 1.2, 'length'],
      ['العرض', 'num', 1.2, 'width'],
      ['الارتفاع / السُمك', 'num', 0.2, 'height'],
      ['نسبة تسليح تقديرية', 'num', 90, 'est_ratio'],
    ],
  },
  {
    id: 'blocks', nav: 'الطابوق', key: 'blockwork', results: (r) => r.blocks,
    out: [['area', 2, true]],
    fresh: { floor: '', block_type: '', desc: '', count: null, length: null, height: null },
    cells: [
      ['الدور', 'select', 'الأرضي', 'floor'],
      ['نوع الطابوق', 'select', 'أسود 20', 'block_type'],
      ['الوصف / المحور', 'text', 'المحور A', 'desc'],
      ['العدد', 'num', 1, 'count'],
      ['الطول', 'num', 14, 'length'],
      ['الارتفاع الصافي', 'num', 3, 'height'],
    ],
  },
  {
    id: 'openings', nav: 'الفتحات والأعتاب', key: 'openings', results: (r) => r.openings,
    out: [['area', 2, true], ['lintel_len', 3, false], ['concrete', 3, true], ['long_steel', 1, true], ['stirrups', 1, true]],
    fresh: { floor: '', block_type: '', desc: '', count: null, width: null, height: null, lintel: null },
    cells: [
      ['الدور', 'select', 'الأرضي', 'floor'],
      ['نوع طابوق الجدار', 'select', 'أسود 20', 'block_type'],
      ['الوصف', 'text', 'شباك', 'desc'],
      ['العدد', 'num', 2, 'count'],
      ['العرض', 'num', 1.5, 'width'],
      ['الارتفاع', 'num', 1.2, 'height'],
    ],
  },
];

// The seeded footing holds a diameter the bar table lacks.
const SEEDED_FOOTING = {
  src: 'cad:الأرضي', mark: 'F1', kind: 'قاعدة منفصلة', count: 2, length: 1.5, width: 1.5, depth: 0.5,
  bot_l: { dia: 11, spacing: 150 }, bot_b: { dia: 12, spacing: 150 },
};

describe('element sheets in the program', () => {
  let host;
  let browser;
  let page;
  let id;
  /** What the page should hold: the project as the core gave it, with every edit the test made through the page. */
  let model;

  before(async () => {
    host = await start_devhost();
    browser = await launch_browser({ native_host: host });
    page = browser.page;
    await host.call('create_admin', { username: 'admin', displayName: 'مدير النظام', password: PASSWORD });
    ({ ok: id } = await host.call('new_project', { name: 'فيلا الاختبار' }));
    const { ok: fresh } = await host.call('load_project', { id });
    fresh.footings = [SEEDED_FOOTING];
    fresh.settings.blocks = fresh.settings.blocks.slice(0, 3);
    assert.deepEqual(await host.call('save_project', { id, project: fresh }), { ok: null });
    ({ ok: model } = await host.call('load_project', { id }));
    assert.deepEqual(model.settings.floors, FLOORS);
    await open_core_project(host, page, id);
  });

  after(async () => {
    await browser?.close();
    await host?.stop();
  });

  const card = () => page.locator('section.sheet-card').first();
  const grid_row = (i, within = card()) => within.locator(`tbody tr[data-row="${i}"]`);
  const calculated = async () => (await host.call('calculate', { project: model })).ok;

  /** The row and the footer show what the core computes for the model. */
  async function expect_core_results(sheet, index) {
    const r = await calculated();
    const rows = sheet.results(r);
    const row = rows[index];
    const expected_row = [...sheet.out.map(([field, d]) => shown(row[field], d)), row.check];
    const expected_footer = sheet.out.map(([field, d, total]) =>
      total ? shown(rows.reduce((sum, x) => sum + (typeof x[field] === 'number' ? x[field] : 0), 0), d) : '',
    );
    await eventually(async () => {
      assert.deepEqual(await result_texts(grid_row(index)), expected_row);
      assert.deepEqual(await card().locator('tfoot td.result-cell').allTextContents(), expected_footer);
    });
    return row;
  }

  async function add_typed_row(sheet) {
    const index = model[sheet.key].length;
    await card().getByRole('button', { name: '+ إضافة صف' }).click();
    let row = { ...sheet.fresh };
    model[sheet.key] = [...model[sheet.key], row];
    for (const [label, kind, value, key] of sheet.cells) {
      await type_cell(grid_row(index), [label, kind, value]);
      row = with_value(row, key, value);
    }
    model[sheet.key] = model[sheet.key].with(index, row);
    return index;
  }

  function sheet_test(sheet) {
    test(`${sheet.id}: a row typed through its cells shows the core's quantities, check and totals; then ⧉ and ✕`, async () => {
      await show_screen(page, sheet.nav);
      const index = await add_typed_row(sheet);

      if (sheet.id === 'earth') {
        // Without a kind the core warns; the warning reaches the navigation and step 4.
        const row = await expect_core_results(sheet, index);
        assert.equal(row.qty, 30);
        assert.equal(row.check, '⚠ حدد النوع');
        const nav = page.locator('nav.nav-tree');
        await eventually(async () => {
          assert.equal(await nav.locator('button.nav-leaf', { hasText: 'الحفر والدفان' }).locator('.badge-warn').textContent(), '1');
          const step = nav.locator('button.nav-step', { hasText: 'حصر الهيكل الإنشائي' }).locator('.step-num');
          assert.match(await step.getAttribute('class'), /state-warn/);
        });
        await type_cell(grid_row(index), ['نوع الحفر', 'select', 'حفر عام']);
        model.excavation = model.excavation.with(index, { ...model.excavation[index], kind: 'حفر عام' });
      }
      const row = await expect_core_results(sheet, index);
      assert.match(row.check, /^✓/);

      await grid_row(index).getByRole('button', { name: 'تكرار الصف' }).click();
      model[sheet.key] = model[sheet.key].toSpliced(index + 1, 0, structuredClone(model[sheet.key][index]));
      await expect_core_results(sheet, index + 1);
      await keep_screenshot(page, `sheet-${sheet.id}.png`);

      await grid_row(index + 1).getByRole('button', { name: 'حذف الصف' }).click();
      model[sheet.key] = model[sheet.key].toSpliced(index + 1, 1);
      await grid_row(index + 1).waitFor({ state: 'detached' });
      await expect_core_results(sheet, index);
    });
  }

  // The backfill is checked while the excavation is all there is to deduct from.
  sheet_test(SHEETS[0]);
  test('earth: the backfill panel shows the core\'s volumes and its switches change the backfill', async () => {
    await show_screen(page, 'الحفر والدفان');
    const panel = page.getByRole('region', { name: 'حساب الردم التلقائي' });
    const value_of = (label) => panel.locator('tr', { hasText: label }).locator('td').last().textContent();
    await eventually(async () => {
      assert.equal(await value_of('إجمالي الحفر (بدون الإحلال)'), '30');
      assert.equal(await value_of('عدد الدرب (مع معامل الانتفاش)'), '2');
    });
    const raft = panel.getByRole('checkbox', { name: 'اللبشة' });
    assert.equal(await raft.isChecked(), false);
    await raft.check();
    await panel.getByRole('checkbox', { name: 'خرسانة القواعد' }).uncheck();
    model.backfill = { ...model.backfill, deduct_raft: true, deduct_footings: false };
    await panel.getByRole('button', { name: '+ تعديل' }).click();
    await panel.getByLabel('الحجم (م³)').fill('4');
    model.backfill.manual = [{ desc: '', volume: 4, note: '' }];
    const { earthworks } = await calculated();
    await eventually(async () => assert.equal(await value_of('الردم الصافي المطلوب'), shown(earthworks.backfill, 3)));
    await keep_screenshot(panel, 'backfill-panel.png');
  });

  for (const sheet of SHEETS.slice(1)) sheet_test(sheet);

  test('footings: a diameter missing from the bar table shows as such; the empty choice stores null', async () => {
    await show_screen(page, 'القواعد');
    const dia = grid_row(0).getByLabel('سفلي // L قطر', { exact: true });
    assert.equal(await dia.evaluate((s) => s.selectedOptions[0].textContent), 'Ø11 (غير موجود بالجدول)');
    await dia.selectOption('');
    model.footings = model.footings.with(0, with_value(model.footings[0], 'bot_l.dia', null));
    assert.equal(await dia.evaluate((s) => s.selectedOptions[0].textContent), '');
  });

  test('blocks: three block types over nine floors give a 3 × 9 area table in floor order', async () => {
    await show_screen(page, 'الطابوق');
    const table = page.getByRole('region', { name: 'صافي مساحة الطابوق (م²) حسب الدور والنوع' });
    const { block_types, block_net_by_floor } = await calculated();
    assert.equal(block_types.length, 3);
    await eventually(async () => {
      assert.deepEqual(await table.locator('thead th').allTextContents(), ['النوع', ...FLOORS]);
      const rows = await table.locator('tbody tr').all();
      assert.equal(rows.length, 3);
      for (const [i, row] of rows.entries()) {
        const cells = await row.locator('td').allTextContents();
        assert.deepEqual(cells, [block_types[i].name, ...block_net_by_floor[i].map((v) => shown(v, 2))]);
      }
    });
    await keep_screenshot(page.getByRole('region', { name: 'ملخص الطابوق حسب النوع' }), 'block-summary.png');
    await keep_screenshot(table, 'block-area-by-floor.png');
  });

  test('beams: a beam with a support, a span and a support; its concrete includes the parts', async () => {
    await show_screen(page, 'الكمرات');
    const beams = {
      key: 'beams',
      fresh: { mark: '', floor: '', count: null, width: null, depth: null, slab_t: null, length: null, parts: [] },
      cells: [
        ['الرمز', 'text', 'B1', 'mark'],
        ['الدور', 'select', 'الأرضي', 'floor'],
        ['العدد', 'num', 1, 'count'],
        ['القطاع العرض b', 'num', 0.3, 'width'],
        ['القطاع العمق الكلي h', 'num', 0.7, 'depth'],
        ['القطاع سُمك البلاطة', 'num', 0.2, 'slab_t'],
        ['علوي مستمر عدد', 'num', 2, 'top1.n'],
        ['علوي مستمر قطر', 'dia', 16, 'top1.dia'],
        ['سفلي مستمر عدد', 'num', 3, 'bot1.n'],
        ['سفلي مستمر قطر', 'dia', 16, 'bot1.dia'],
        ['الكانات قطر', 'dia', 8, 'stirrup.dia'],
        ['الكانات تباعد', 'num', 150, 'stirrup.spacing'],
        ['الكانات أرجل', 'num', 2, 'stirrup.legs'],
      ],
    };
    await add_typed_row(beams);
    const parts_card = page.getByRole('region', { name: 'ركائز وبحور الكمرة' });
    assert.equal(await parts_card.count(), 0, 'adding the first beam does not select it');

    await grid_row(0).getByRole('button', { name: 'البحور (0)' }).click();
    await parts_card.getByRole('heading', { name: 'ركائز وبحور الكمرة «B1»' }).waitFor();
    const lengths = [['+ ركيزة', 'Support', 0.3], ['+ بحر', 'Span', 5.5], ['+ ركيزة', 'Support', 0.3]];
    for (const [j, [button, kind, length]] of lengths.entries()) {
      await parts_card.getByRole('button', { name: button }).click();
      await grid_row(j, parts_card).getByLabel('الطول', { exact: true }).fill(String(length));
    }
    model.beams = [{ ...model.beams[0], parts: lengths.map(([, kind, length]) => ({ kind, length })) }];
    const kind_options = await grid_row(1, parts_card).getByLabel('نوع الصف').evaluate((s) => Array.from(s.options, (o) => o.value));
    assert.deepEqual(kind_options, ['Support', 'Span', 'Cantilever']);

    const { beams: outputs } = await calculated();
    const [{ beam, parts }] = outputs;
    const total = (field) => parts.reduce((sum, p) => sum + p[field], beam[field]);
    assert.ok(parts.every((p) => p.concrete > 0), 'every part has concrete');
    await eventually(async () => {
      assert.deepEqual(await result_texts(grid_row(0)), [
        shown(beam.length, 3), shown(total('concrete'), 3), shown(total('steel'), 1), shown(beam.ratio, 1), beam.check,
      ]);
      assert.deepEqual(
        await result_texts(grid_row(1, parts_card)),
        [shown(parts[1].concrete, 3), shown(parts[1].extra_len[0], 3), shown(parts[1].extra_len[2], 3), shown(parts[1].stirrup_count, 0), shown(parts[1].steel, 1), parts[1].check],
      );
    });
    await keep_screenshot(page, 'beams-selected.png');
  });

  test('beams: the selection stays at its index after a delete and goes past the end', async () => {
    const parts_card = page.getByRole('region', { name: 'ركائز وبحور الكمرة' });
    for (const mark of ['X2', 'X3', 'X4']) {
      const index = model.beams.length;
      await card().getByRole('button', { name: '+ إضافة صف' }).click();
      await grid_row(index).getByLabel('الرمز', { exact: true }).fill(mark);
      model.beams = [...model.beams, { mark: mark, floor: '', count: null, width: null, depth: null, slab_t: null, length: null, parts: [] }];
    }
    await grid_row(2).getByRole('button', { name: /^البحور/ }).click();
    await parts_card.getByRole('heading', { name: 'ركائز وبحور الكمرة «X3»' }).waitFor();

    await grid_row(1).getByRole('button', { name: 'حذف الصف' }).click();
    model.beams = model.beams.toSpliced(1, 1);
    await parts_card.getByRole('heading', { name: 'ركائز وبحور الكمرة «X4»' }).waitFor();
    assert.equal(await grid_row(2).getAttribute('aria-selected'), 'true');

    await grid_row(2).getByRole('button', { name: 'حذف الصف' }).click();
    model.beams = model.beams.toSpliced(2, 1);
    await parts_card.waitFor({ state: 'detached' });
  });

  test('the project saves, and read back every sheet\'s rows equal the page\'s, key for key', async () => {
    const sent = page.waitForRequest((r) => r.url().endsWith('/zorv/invoke') && r.postDataJSON().cmd === 'save_project');
    await page.getByRole('button', { name: 'حفظ', exact: true }).click();
    const { project: page_project } = (await sent).postDataJSON().args;
    await page.getByText('✓ تم الحفظ').waitFor();
    assert.equal(await page.getByRole('alert').count(), 0);
    assert.deepEqual(page_project, model, 'the page holds exactly the edits made through it');

    const { ok: stored } = await host.call('load_project', { id });
    const leaves = (value, prefix = '') =>
      typeof value === 'object' && value !== null
        ? Object.entries(value).flatMap(([k, v]) => leaves(v, prefix ? `${prefix}.${k}` : k))
        : [[prefix, value]];
    for (const key of [...SHEETS.map((s) => s.key), 'beams']) {
      assert.equal(stored[key].length, page_project[key].length, key);
      for (const [i, row] of page_project[key].entries()) {
        for (const [path, value] of leaves(row)) {
          const back = path.split('.').reduce((at, step) => at?.[step], stored[key][i]);
          assert.deepEqual(back, value, `${key}[${i}].${path}`);
        }
      }
    }
    assert.deepEqual(stored.backfill, page_project.backfill);
  });

  test('the page threw no uncaught error', () => {
    assert.deepEqual(browser.page_errors, []);
  });
});
