// The ten plain element sheets of the structural take-off. Column keys are
// the JSON keys of the element records, so a grid edits the project directly.
import type { Settings } from '../model/project';
import type { CalcResult } from '../model/results';
import type { ScreenKey } from '../model/screen_key';
import {
  bars_columns, column, element_results, extra_bars_columns, list_of, mesh_columns, result_field,
} from './columns';
import type { GridColumn, SheetDef } from './grid_types';

const text = (key: string, label: string, w: number) => column(key, label, 'text', { w });
const pick = (key: string, label: string, options: string[] | undefined, w: number) =>
  column(key, label, 'select', { options: options ?? [], w });
const num = (key: string, label: string, unit?: string, group?: string) => column(key, label, 'num', { unit, group });

const lists = (s: Settings) => s.lists ?? ({} as Partial<Settings['lists']>);
const floors = (s: Settings) => s.floors ?? [];
const block_names = (s: Settings) => list_of(s.blocks).map((b) => b.name);

const floor_col = (s: Settings): GridColumn => pick('floor', 'الدور', floors(s), 120);
const count_col = num('count', 'العدد');

const nulls = (...keys: string[]) => Object.fromEntries(keys.map((k) => [k, null]));
const blanks = (...keys: string[]) => Object.fromEntries(keys.map((k) => [k, '']));

const footing_like_results = (list: CalcResult['footings'] | undefined) => [
  { label: 'الخرسانة', unit: 'م³', get: result_field(list, 'concrete'), total: true, d: 3 },
  { label: 'النظافة', unit: 'م³', get: result_field(list, 'blinding'), total: true, d: 3 },
  { label: 'الحديد', unit: 'كجم', get: result_field(list, 'steel'), total: true, d: 1 },
  { label: 'النسبة', unit: 'كجم/م³', get: result_field(list, 'ratio'), d: 1 },
];

const earth: SheetDef = {
  key: 'excavation',
  hint: 'سجّل الحفر بالعدد × الطول × العرض × العمق (العدد السالب يُخصم). الردم يُحسب تلقائياً أسفل الجدول.',
  cols: (s) => [
    text('desc', 'الوصف', 260),
    pick('kind', 'نوع الحفر', lists(s).exc_types, 130),
    count_col,
    num('length', 'الطول', 'م'),
    num('width', 'العرض', 'م'),
    num('depth', 'العمق', 'م'),
  ],
  out: (r) => [{ label: 'الكمية', unit: 'م³', get: result_field(r?.earthworks?.rows, 'qty'), total: true, d: 3 }],
  rows: (r) => list_of(r.earthworks?.rows),
  newRow: () => ({ ...blanks('desc', 'kind'), ...nulls('count', 'length', 'width', 'depth') }),
};

const footings: SheetDef = {
  key: 'footings',
  hint: 'صف لكل نوع قاعدة. الفرش // L = الأسياخ الموازية للطول وعددها على العرض. السفلي برجلين بعمق القاعدة، والعلوي برجل TOPLEG.',
  cols: (s) => [
    text('mark', 'الرمز', 80),
    pick('kind', 'النوع', lists(s).ftg_types, 130),
    count_col,
    num('length', 'الطول L', 'م', 'الأبعاد'),
    num('width', 'العرض B', 'م', 'الأبعاد'),
    num('depth', 'العمق', 'م', 'الأبعاد'),
    ...mesh_columns('bot_l', 'سفلي // L'),
    ...mesh_columns('bot_b', 'سفلي // B'),
    ...mesh_columns('top_l', 'علوي // L (اختياري)'),
    ...mesh_columns('top_b', 'علوي // B (اختياري)'),
  ],
  out: (r) => footing_like_results(r?.footings),
  rows: (r) => list_of(r.footings),
  newRow: () => ({ ...blanks('mark', 'kind'), ...nulls('count', 'length', 'width', 'depth') }),
};

const ties: SheetDef = {
  key: 'tie_beams',
  hint: 'صف لكل شناجة/ميدة بطولها الكلي. المستمر = الطول + تثبيت من الطرفين + وصلات كل 12 م. الإضافي: أدخل طول السيخ الواحد.',
  cols: (s) => [
    text('mark', 'الرمز', 80),
    pick('kind', 'النوع', lists(s).tb_types, 140),
    count_col,
    num('width', 'العرض b', 'م', 'القطاع'),
    num('depth', 'العمق h', 'م', 'القطاع'),
    num('length', 'الطول L', 'م', 'القطاع'),
    ...bars_columns('top', 'علوي مستمر'),
    ...bars_columns('bot', 'سفلي مستمر'),
    ...extra_bars_columns('extra_top', 'إضافي علوي'),
    ...extra_bars_columns('extra_bot', 'إضافي سفلي'),
    ...bars_columns('side', 'جانبي'),
    column('stirrup.dia', 'قطر', 'dia', { group: 'الكانات', unit: 'مم' }),
    num('stirrup.spacing', 'تباعد', 'مم', 'الكانات'),
    num('stirrup.legs', 'أرجل', undefined, 'الكانات'),
  ],
  out: (r) => footing_like_results(r?.tie_beams),
  rows: (r) => list_of(r.tie_beams),
  newRow: () => ({ ...blanks('mark', 'kind'), ...nulls('count', 'width', 'depth', 'length') }),
};

const columns: SheetDef = {
  key: 'columns',
  hint: 'صف لكل نوع عمود في كل دور (العمود في 3 أدوار = 3 صفوف، واختر «رقاب الأعمدة» للرقاب). الارتفاع يُكتب حتى بطن الكمرة — لا يُخصم التقاطع.',
  cols: (s) => [
    text('mark', 'الرمز', 80),
    floor_col(s),
    pick('shape', 'الشكل', lists(s).shapes, 90),
    count_col,
    num('width', 'العرض / القطر', 'م', 'القطاع والارتفاع'),
    num('length', 'الطول', 'م', 'القطاع والارتفاع'),
    num('height', 'الارتفاع', 'م', 'القطاع والارتفاع'),
    ...bars_columns('main1', 'الحديد الرئيسي 1'),
    ...bars_columns('main2', 'الحديد الرئيسي 2'),
    column('tie_dia', 'قطر', 'dia', { group: 'الكانات', unit: 'مم' }),
    num('tie_spacing', 'تباعد', 'مم', 'الكانات'),
    num('helper_ties', 'مساعدة', undefined, 'الكانات'),
    num('dense_spacing', 'تباعد مكثف', 'مم', 'تكثيف (اختياري)'),
    num('dense_length', 'طول كل طرف', 'م', 'تكثيف (اختياري)'),
  ],
  out: (r) => element_results(r?.columns),
  rows: (r) => list_of(r.columns),
  newRow: () => ({ ...blanks('mark', 'floor'), shape: 'مستطيل', ...nulls('count', 'width', 'length', 'height') }),
};

const walls: SheetDef = {
  key: 'walls',
  hint: 'صف لكل حائط. الرأسي: العدد على الطول وطول السيخ = الارتفاع + وصلة. الأفقي: العدد على الارتفاع وطول السيخ = الطول + تثبيت. × عدد الأوجه. الفتحات تُخصم من الخرسانة ومن الحديد بالنسبة.',
  cols: (s) => [
    text('mark', 'الرمز', 80),
    pick('location', 'الموقع', lists(s).wall_locs, 130),
    count_col,
    num('length', 'الطول', 'م', 'الأبعاد'),
    num('height', 'الارتفاع', 'م', 'الأبعاد'),
    num('thickness', 'السُمك', 'م', 'الأبعاد'),
    num('openings', 'فتحات', 'م²', 'الأبعاد'),
    num('faces', 'أوجه التسليح'),
    ...mesh_columns('vertical', 'رأسي (لكل وجه)'),
    ...mesh_columns('horizontal', 'أفقي (لكل وجه)'),
  ],
  out: (r) => element_results(r?.walls),
  rows: (r) => list_of(r.walls),
  newRow: () => ({ ...blanks('mark', 'location'), ...nulls('count', 'length', 'height', 'thickness') }),
};

const slabs: SheetDef = {
  key: 'slabs',
  hint: 'صف لكل بلاطة. الحديد // X طوله = X + تثبيت + وصلات وعدده على Y، والعكس. الفتحات تُخصم من الخرسانة فقط.',
  cols: (s) => [
    text('mark', 'الرمز', 80),
    pick('kind', 'النوع', lists(s).slab_types, 140),
    floor_col(s),
    count_col,
    num('x', 'البعد X', 'م', 'الأبعاد'),
    num('y', 'البعد Y', 'م', 'الأبعاد'),
    num('thickness', 'السُمك', 'م', 'الأبعاد'),
    num('openings', 'فتحات', 'م²', 'الأبعاد'),
    ...mesh_columns('bot_x', 'سفلي // X'),
    ...mesh_columns('bot_y', 'سفلي // Y'),
    ...mesh_columns('top_x', 'علوي // X'),
    ...mesh_columns('top_y', 'علوي // Y'),
    ...extra_bars_columns('extra', 'حديد إضافي'),
  ],
  out: (r) => element_results(r?.slabs),
  rows: (r) => list_of(r.slabs),
  newRow: () => ({ ...blanks('mark', 'kind', 'floor'), ...nulls('count', 'x', 'y', 'thickness') }),
};

const stairs: SheetDef = {
  key: 'stairs',
  hint: 'القلبة: المسقط الأفقي + الارتفاع الرأسي → الطول المائل تلقائياً، والخرسانة تشمل حجم الدرج. البسطة: اترك الارتفاع فارغاً.',
  cols: (s) => [
    text('mark', 'الرمز', 90),
    floor_col(s),
    pick('kind', 'النوع', lists(s).stair_types, 90),
    count_col,
    num('going', 'المسقط الأفقي', 'م', 'الأبعاد'),
    num('rise', 'الارتفاع الرأسي', 'م', 'الأبعاد'),
    num('width', 'العرض', 'م', 'الأبعاد'),
    num('thickness', 'سُمك البلاطة', 'م', 'الأبعاد'),
    ...mesh_columns('main', 'رئيسي'),
    ...mesh_columns('dist', 'توزيع'),
    ...mesh_columns('top', 'علوي'),
  ],
  out: (r) => [
    { label: 'الطول المائل', unit: 'م', get: result_field(r?.stairs, 'slope_len'), d: 3 },
    ...element_results(r?.stairs),
  ],
  rows: (r) => list_of(r.stairs),
  newRow: () => ({ ...blanks('mark', 'floor'), kind: 'قلبة', ...nulls('count', 'going', 'rise', 'width', 'thickness') }),
};

const misc: SheetDef = {
  key: 'misc',
  hint: 'أي خرسانة ليس لها شيت (طبانات، مانهولات، فرشة إضافية…). الخانة الفارغة تُعتبر 1 (يمكن إدخال مساحة × سُمك). العدد السالب يُخصم.',
  cols: (s) => [
    text('desc', 'الوصف', 220),
    pick('category', 'التصنيف', lists(s).misc_cats, 160),
    floor_col(s),
    pick('grade', 'الرتبة', lists(s).grades, 90),
    pick('cement', 'الأسمنت', lists(s).cem_types, 140),
    count_col,
    num('length', 'الطول', 'م'),
    num('width', 'العرض', 'م'),
    num('height', 'الارتفاع / السُمك', 'م'),
    num('est_ratio', 'نسبة تسليح تقديرية', 'كجم/م³'),
  ],
  out: (r) => [
    { label: 'الكمية', unit: 'م³', get: result_field(r?.misc, 'qty'), total: true, d: 3 },
    { label: 'حديد تقديري', unit: 'كجم', get: result_field(r?.misc, 'steel'), total: true, d: 1 },
  ],
  rows: (r) => list_of(r.misc),
  newRow: () => ({ ...blanks('desc', 'category', 'floor', 'grade', 'cement'), ...nulls('count', 'length', 'width', 'height') }),
};

const blocks: SheetDef = {
  key: 'blockwork',
  hint: 'سجّل الحوائط بالمساحة الإجمالية — الفتحات تُخصم تلقائياً من شيت «الفتحات والأعتاب» حسب نوع الطابوق.',
  cols: (s) => [
    floor_col(s),
    pick('block_type', 'نوع الطابوق', block_names(s), 110),
    text('desc', 'الوصف / المحور', 240),
    count_col,
    num('length', 'الطول', 'م'),
    num('height', 'الارتفاع الصافي', 'م'),
  ],
  out: (r) => [{ label: 'المساحة الإجمالية', unit: 'م²', get: result_field(r?.blocks, 'area'), total: true, d: 2 }],
  rows: (r) => list_of(r.blocks),
  newRow: () => ({ ...blanks('floor', 'block_type', 'desc'), ...nulls('count', 'length', 'height') }),
};

const openings: SheetDef = {
  key: 'openings',
  hint: 'كل فتحة تُخصم من صافي الطابوق لنفس نوع الطابوق، وتُحسب لها عتبة: (العرض + 2 × الارتكاز) × سُمك الجدار × عمق العتبة. اختر «لا» في «عتبة؟» إن لم توجد.',
  cols: (s) => [
    floor_col(s),
    pick('block_type', 'نوع طابوق الجدار', block_names(s), 120),
    text('desc', 'الوصف', 200),
    count_col,
    num('width', 'العرض', 'م'),
    num('height', 'الارتفاع', 'م'),
    column('lintel', 'عتبة؟', 'bool', { w: 80 }),
  ],
  out: (r) => [
    { label: 'المساحة', unit: 'م²', get: result_field(r?.openings, 'area'), total: true, d: 2 },
    { label: 'طول العتبة', unit: 'م', get: result_field(r?.openings, 'lintel_len'), d: 3 },
    { label: 'خرسانة العتبة', unit: 'م³', get: result_field(r?.openings, 'concrete'), total: true, d: 3 },
    { label: 'حديد طولي', unit: 'كجم', get: result_field(r?.openings, 'long_steel'), total: true, d: 1 },
    { label: 'كانات', unit: 'كجم', get: result_field(r?.openings, 'stirrups'), total: true, d: 1 },
  ],
  rows: (r) => list_of(r.openings),
  newRow: () => ({ ...blanks('floor', 'block_type', 'desc'), ...nulls('count', 'width', 'height', 'lintel') }),
};

/** The plain sheets by screen id; the beams have a screen of their own. */
export const SheetDefs = { earth, footings, ties, columns, walls, slabs, stairs, misc, blocks, openings } satisfies Partial<
  Record<ScreenKey, SheetDef>
>;

export type SheetId = keyof typeof SheetDefs;

export const is_sheet_id = (screen: ScreenKey): screen is SheetId => Object.hasOwn(SheetDefs, screen);
