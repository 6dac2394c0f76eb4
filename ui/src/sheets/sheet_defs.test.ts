// Every sheet against its table, written out here column by column (the bar
// sets expanded by hand), so a slip in a builder or a definition shows.
import { describe, expect, test } from 'vitest';
import type { Settings } from '../model/project';
import type { CalcResult } from '../model/results';
import { BeamColumns, BeamPartColumns } from './beams';
import type { GridColumn } from './grid_types';
import { SheetDefs } from './sheet_defs';

// Every pick-list holds its own name, so the options show where they came from.
const LISTS = ['ftg_types', 'tb_types', 'wall_locs', 'slab_types', 'stair_types', 'misc_cats', 'exc_types', 'grades', 'shapes', 'cem_types'];
const settings = {
  rebar: [[10, 0.617]],
  floors: ['floors'],
  lists: Object.fromEntries(LISTS.map((l) => [l, [`lists.${l}`]])),
  blocks: [{ name: 'blocks' }],
} as unknown as Settings;

/** key|label|group|kind|unit|pick-list|width, one column a line. */
function table(text: string): GridColumn[] {
  return text
    .trim()
    .split('\n')
    .map((line) => {
      const [key, label, group, kind, unit, pick, w] = line.trim().split('|');
      const c: GridColumn = { key, label, kind: kind as GridColumn['kind'] };
      if (group) c.group = group;
      if (unit) c.unit = unit;
      if (pick) c.options = [pick];
      if (w) c.w = Number(w);
      return c;
    });
}

const shape = (cols: GridColumn[]) =>
  cols.map((c) => ({
    key: c.key, label: c.label, kind: c.kind,
    ...(c.group ? { group: c.group } : {}),
    ...(c.unit ? { unit: c.unit } : {}),
    ...(c.options ? { options: c.options } : {}),
    ...(c.w ? { w: c.w } : {}),
  }));

const mesh = (p: string, g: string) => `${p}.dia|قطر|${g}|dia|مم||\n${p}.spacing|تباعد|${g}|num|مم||`;
const bars = (p: string, g: string) => `${p}.n|عدد|${g}|num|||\n${p}.dia|قطر|${g}|dia|مم||`;
const extra = (p: string, g: string) => `${bars(p, g)}\n${p}.length|طول السيخ|${g}|num|م||`;
const stirrup = (g: string) =>
  [
    `stirrup.dia|قطر|${g}|dia|مم||`,
    `stirrup.spacing|تباعد|${g}|num|مم||`,
    `stirrup.legs|أرجل|${g}|num|||`,
    `stirrup.dense_spacing|مكثف|${g}|num|مم||`,
    `stirrup.dense_length|طول التكثيف|${g}|num|م||`,
  ].join('\n');

const COLUMNS: Record<keyof typeof SheetDefs, string> = {
  earth: `
    desc|الوصف||text|||260
    kind|نوع الحفر||select||lists.exc_types|130
    count|العدد||num|||
    length|الطول||num|م||
    width|العرض||num|م||
    depth|العمق||num|م||`,
  footings: `
    mark|الرمز||text|||80
    kind|النوع||select||lists.ftg_types|130
    count|العدد||num|||
    length|الطول L|الأبعاد|num|م||
    width|العرض B|الأبعاد|num|م||
    depth|العمق|الأبعاد|num|م||
    ${mesh('bot_l', 'سفلي // L')}
    ${mesh('bot_b', 'سفلي // B')}
    ${mesh('top_l', 'علوي // L (اختياري)')}
    ${mesh('top_b', 'علوي // B (اختياري)')}`,
  ties: `
    mark|الرمز||text|||80
    kind|النوع||select||lists.tb_types|140
    count|العدد||num|||
    width|العرض b|القطاع|num|م||
    depth|العمق h|القطاع|num|م||
    length|الطول L|القطاع|num|م||
    ${bars('top', 'علوي مستمر')}
    ${bars('bot', 'سفلي مستمر')}
    ${extra('extra_top', 'إضافي علوي')}
    ${extra('extra_bot', 'إضافي سفلي')}
    ${bars('side', 'جانبي')}
    stirrup.dia|قطر|الكانات|dia|مم||
    stirrup.spacing|تباعد|الكانات|num|مم||
    stirrup.legs|أرجل|الكانات|num|||`,
  columns: `
    mark|الرمز||text|||80
    floor|الدور||select||floors|120
    shape|الشكل||select||lists.shapes|90
    count|العدد||num|||
    width|العرض / القطر|القطاع والارتفاع|num|م||
    length|الطول|القطاع والارتفاع|num|م||
    height|الارتفاع|القطاع والارتفاع|num|م||
    ${bars('main1', 'الحديد الرئيسي 1')}
    ${bars('main2', 'الحديد الرئيسي 2')}
    tie_dia|قطر|الكانات|dia|مم||
    tie_spacing|تباعد|الكانات|num|مم||
    helper_ties|مساعدة|الكانات|num|||
    dense_spacing|تباعد مكثف|تكثيف (اختياري)|num|مم||
    dense_length|طول كل طرف|تكثيف (اختياري)|num|م||`,
  walls: `
    mark|الرمز||text|||80
    location|الموقع||select||lists.wall_locs|130
    count|العدد||num|||
    length|الطول|الأبعاد|num|م||
    height|الارتفاع|الأبعاد|num|م||
    thickness|السُمك|الأبعاد|num|م||
    openings|فتحات|الأبعاد|num|م²||
    faces|أوجه التسليح||num|||
    ${mesh('vertical', 'رأسي (لكل وجه)')}
    ${mesh('horizontal', 'أفقي (لكل وجه)')}`,
  slabs: `
    mark|الرمز||text|||80
    kind|النوع||select||lists.slab_types|140
    floor|الدور||select||floors|120
    count|العدد||num|||
    x|البعد X|الأبعاد|num|م||
    y|البعد Y|الأبعاد|num|م||
    thickness|السُمك|الأبعاد|num|م||
    openings|فتحات|الأبعاد|num|م²||
    ${mesh('bot_x', 'سفلي // X')}
    ${mesh('bot_y', 'سفلي // Y')}
    ${mesh('top_x', 'علوي // X')}
    ${mesh('top_y', 'علوي // Y')}
    ${extra('extra', 'حديد إضافي')}`,
  stairs: `
    mark|الرمز||text|||90
    floor|الدور||select||floors|120
    kind|النوع||select||lists.stair_types|90
    count|العدد||num|||
    going|المسقط الأفقي|الأبعاد|num|م||
    rise|الارتفاع الرأسي|الأبعاد|num|م||
    width|العرض|الأبعاد|num|م||
    thickness|سُمك البلاطة|الأبعاد|num|م||
    ${mesh('main', 'رئيسي')}
    ${mesh('dist', 'توزيع')}
    ${mesh('top', 'علوي')}`,
  misc: `
    desc|الوصف||text|||220
    category|التصنيف||select||lists.misc_cats|160
    floor|الدور||select||floors|120
    grade|الرتبة||select||lists.grades|90
    cement|الأسمنت||select||lists.cem_types|140
    count|العدد||num|||
    length|الطول||num|م||
    width|العرض||num|م||
    height|الارتفاع / السُمك||num|م||
    est_ratio|نسبة تسليح تقديرية||num|كجم/م³||`,
  blocks: `
    floor|الدور||select||floors|120
    block_type|نوع الطابوق||select||blocks|110
    desc|الوصف / المحور||text|||240
    count|العدد||num|||
    length|الطول||num|م||
    height|الارتفاع الصافي||num|م||`,
  openings: `
    floor|الدور||select||floors|120
    block_type|نوع طابوق الجدار||select||blocks|120
    desc|الوصف||text|||200
    count|العدد||num|||
    width|العرض||num|م||
    height|الارتفاع||num|م||
    lintel|عتبة؟||bool|||80`,
};

const E = (list: string) => [
  ['الخرسانة', 'م³', `${list}.concrete`, true, 3],
  ['الحديد', 'كجم', `${list}.steel`, true, 1],
  ['النسبة', 'كجم/م³', `${list}.ratio`, false, 1],
];
const FOOTING_LIKE = (list: string) => [
  ['الخرسانة', 'م³', `${list}.concrete`, true, 3],
  ['النظافة', 'م³', `${list}.blinding`, true, 3],
  ['الحديد', 'كجم', `${list}.steel`, true, 1],
  ['النسبة', 'كجم/م³', `${list}.ratio`, false, 1],
];

/** label, unit, "list.field" read at row 0, total, decimals */
const RESULTS: Record<keyof typeof SheetDefs, [string, string, string, boolean, number][]> = {
  earth: [['الكمية', 'م³', 'earthworks.rows.qty', true, 3]],
  footings: FOOTING_LIKE('footings') as never,
  ties: FOOTING_LIKE('tie_beams') as never,
  columns: E('columns') as never,
  walls: E('walls') as never,
  slabs: E('slabs') as never,
  stairs: [['الطول المائل', 'م', 'stairs.slope_len', false, 3], ...(E('stairs') as never[])],
  misc: [
    ['الكمية', 'م³', 'misc.qty', true, 3],
    ['حديد تقديري', 'كجم', 'misc.steel', true, 1],
  ],
  blocks: [['المساحة الإجمالية', 'م²', 'blocks.area', true, 2]],
  openings: [
    ['المساحة', 'م²', 'openings.area', true, 2],
    ['طول العتبة', 'م', 'openings.lintel_len', false, 3],
    ['خرسانة العتبة', 'م³', 'openings.concrete', true, 3],
    ['حديد طولي', 'كجم', 'openings.long_steel', true, 1],
    ['كانات', 'كجم', 'openings.stirrups', true, 1],
  ],
};

const NEW_ROWS: Record<keyof typeof SheetDefs, object> = {
  earth: { desc: '', kind: '', count: null, length: null, width: null, depth: null },
  footings: { mark: '', kind: '', count: null, length: null, width: null, depth: null },
  ties: { mark: '', kind: '', count: null, width: null, depth: null, length: null },
  columns: { mark: '', floor: '', shape: 'مستطيل', count: null, width: null, length: null, height: null },
  walls: { mark: '', location: '', count: null, length: null, height: null, thickness: null },
  slabs: { mark: '', kind: '', floor: '', count: null, x: null, y: null, thickness: null },
  stairs: { mark: '', floor: '', kind: 'قلبة', count: null, going: null, rise: null, width: null, thickness: null },
  misc: { desc: '', category: '', floor: '', grade: '', cement: '', count: null, length: null, width: null, height: null },
  blocks: { floor: '', block_type: '', desc: '', count: null, length: null, height: null },
  openings: { floor: '', block_type: '', desc: '', count: null, width: null, height: null, lintel: null },
};

const PROJECT_KEYS: Record<keyof typeof SheetDefs, string> = {
  earth: 'excavation', footings: 'footings', ties: 'tie_beams', columns: 'columns', walls: 'walls', slabs: 'slabs',
  stairs: 'stairs', misc: 'misc', blocks: 'blockwork', openings: 'openings',
};

const HINTS: Record<keyof typeof SheetDefs, string> = {
  earth: 'سجّل الحفر بالعدد × الطول × العرض × العمق (العدد السالب يُخصم). الردم يُحسب تلقائياً أسفل الجدول.',
  footings: 'صف لكل نوع قاعدة. الفرش // L = الأسياخ الموازية للطول وعددها على العرض. السفلي برجلين بعمق القاعدة، والعلوي برجل TOPLEG.',
  ties: 'صف لكل شناجة/ميدة بطولها الكلي. المستمر = الطول + تثبيت من الطرفين + وصلات كل 12 م. الإضافي: أدخل طول السيخ الواحد.',
  columns: 'صف لكل نوع عمود في كل دور (العمود في 3 أدوار = 3 صفوف، واختر «رقاب الأعمدة» للرقاب). الارتفاع يُكتب حتى بطن الكمرة — لا يُخصم التقاطع.',
  walls: 'صف لكل حائط. الرأسي: العدد على الطول وطول السيخ = الارتفاع + وصلة. الأفقي: العدد على الارتفاع وطول السيخ = الطول + تثبيت. × عدد الأوجه. الفتحات تُخصم من الخرسانة ومن الحديد بالنسبة.',
  slabs: 'صف لكل بلاطة. الحديد // X طوله = X + تثبيت + وصلات وعدده على Y، والعكس. الفتحات تُخصم من الخرسانة فقط.',
  stairs: 'القلبة: المسقط الأفقي + الارتفاع الرأسي → الطول المائل تلقائياً، والخرسانة تشمل حجم الدرج. البسطة: اترك الارتفاع فارغاً.',
  misc: 'أي خرسانة ليس لها شيت (طبانات، مانهولات، فرشة إضافية…). الخانة الفارغة تُعتبر 1 (يمكن إدخال مساحة × سُمك). العدد السالب يُخصم.',
  blocks: 'سجّل الحوائط بالمساحة الإجمالية — الفتحات تُخصم تلقائياً من شيت «الفتحات والأعتاب» حسب نوع الطابوق.',
  openings: 'كل فتحة تُخصم من صافي الطابوق لنفس نوع الطابوق، وتُحسب لها عتبة: (العرض + 2 × الارتكاز) × سُمك الجدار × عمق العتبة. اختر «لا» في «عتبة؟» إن لم توجد.',
};

/** A result row whose every field reads as "list.field", so a column shows which list and field it reads. */
const named_row = (list: string) => new Proxy({}, { get: (_, field) => (field === 'check' ? `✓ ${list}` : `${list}.${String(field)}`) });
const RESULT_LISTS = ['footings', 'tie_beams', 'columns', 'walls', 'slabs', 'stairs', 'misc', 'blocks', 'openings'];
const results = {
  earthworks: { rows: [named_row('earthworks.rows')] },
  ...Object.fromEntries(RESULT_LISTS.map((l) => [l, [named_row(l)]])),
} as unknown as CalcResult;

describe.each(Object.keys(SheetDefs) as (keyof typeof SheetDefs)[])('sheet %s', (id) => {
  const def = SheetDefs[id];

  test('project key and hint', () => {
    expect(def.key).toBe(PROJECT_KEYS[id]);
    expect(def.hint).toBe(HINTS[id]);
  });

  test('input columns', () => {
    expect(shape(def.cols(settings))).toEqual(shape(table(COLUMNS[id])));
  });

  test('result columns and rows', () => {
    const out = def.out(results).map((c) => [c.label, c.unit, c.get(0), c.total ?? false, c.d ?? 3]);
    expect(out).toEqual(RESULTS[id]);
    const list = RESULTS[id][0][2].split('.').slice(0, -1).join('.');
    expect(def.rows(results).map((r) => r.check)).toEqual([`✓ ${list}`]);
  });

  test('without a result the columns are there and read nothing', () => {
    const out = def.out(null);
    expect(out.map((c) => c.label)).toEqual(RESULTS[id].map((r) => r[0]));
    expect(out.map((c) => c.get(0))).toEqual(out.map(() => undefined));
  });

  test('new row', () => {
    expect(def.newRow()).toEqual(NEW_ROWS[id]);
    expect(def.newRow()).not.toBe(def.newRow());
  });
});

test('the sheets are the ten of the structural take-off, in order', () => {
  expect(Object.keys(SheetDefs)).toEqual(['earth', 'footings', 'ties', 'columns', 'walls', 'slabs', 'stairs', 'misc', 'blocks', 'openings']);
});

test('the beam grid', () => {
  const expected = `
    mark|الرمز||text|||80
    floor|الدور||select||floors|120
    count|العدد||num|||
    width|العرض b|القطاع|num|م||
    depth|العمق الكلي h|القطاع|num|م||
    slab_t|سُمك البلاطة|القطاع|num|م||
    length|الطول L|القطاع|num|م||
    ${bars('top1', 'علوي مستمر')}
    ${bars('top2', 'علوي مستمر 2')}
    ${bars('bot1', 'سفلي مستمر')}
    ${bars('bot2', 'سفلي مستمر 2')}
    ${bars('side', 'جانبي')}
    ${extra('extras.top1', 'إضافي علوي')}
    ${extra('extras.top2', 'إضافي علوي 2')}
    ${extra('extras.bot1', 'إضافي سفلي (فارغ = 0.8 L)')}
    ${extra('extras.bot2', 'إضافي سفلي 2')}
    ${stirrup('الكانات')}`;
  expect(shape(BeamColumns(settings))).toEqual(shape(table(expected)));
});

test('the parts grid', () => {
  const own = 'تختلف عن الكمرة (اختياري)';
  const expected = `
    kind|نوع الصف||select|||100
    length|الطول||num|م (الركيزة = عرض العمود)||110
    floor|الدور|${own}|select||floors|110
    width|b|${own}|num|م||
    depth|h|${own}|num|م||
    slab_t|سُمك البلاطة|${own}|num|م||
    ${extra('extras.top1', 'إضافي علوي (فارغ = تلقائي)')}
    ${extra('extras.top2', 'إضافي علوي 2')}
    ${extra('extras.bot1', 'إضافي سفلي (فارغ = تلقائي)')}
    ${extra('extras.bot2', 'إضافي سفلي 2')}
    ${stirrup('كانات مختلفة لهذا الصف (اختياري)')}`;
  const cols = BeamPartColumns(settings);
  const [kind, ...rest] = shape(cols);
  const [kind_expected, ...rest_expected] = shape(table(expected));
  expect(rest).toEqual(rest_expected);
  expect(kind).toEqual({ ...kind_expected, options: ['Support', 'Span', 'Cantilever'] });
  expect(cols[0].labels).toEqual({ Support: 'ركيزة', Span: 'بحر', Cantilever: 'كابولي' });
  expect(cols[0].required).toBe(true);
});
