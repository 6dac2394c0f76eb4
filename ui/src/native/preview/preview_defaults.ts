// The page's copy of the core's default take-off settings, used only by the
// preview, which has no core to ask.
import type { BlockType, ElemGrade, Settings } from '../../model/project';

const SR = 'مقاوم للكبريتات';
const OPC = 'عادي';

const ELEM_GRADES: [string, string, string][] = [
  ['فرشة النظافة', 'K150', SR],
  ['دكة / طبانات', 'K150', SR],
  ['خرسانة عادية أخرى', 'K150', SR],
  ['القواعد', 'K300', SR],
  ['الشناجات', 'K300', SR],
  ['رقاب الأعمدة', 'K300', SR],
  ['الأعمدة', 'K300', OPC],
  ['الحوائط الخرسانية', 'K300', SR],
  ['اللبشة', 'K300', SR],
  ['البلاطات على التربة', 'K300', SR],
  ['الأسقف المصمتة', 'K300', OPC],
  ['الفلات سلاب', 'K350', OPC],
  ['الكوابيل والبروزات', 'K300', OPC],
  ['الكمرات', 'K300', OPC],
  ['السلالم', 'K300', OPC],
  ['أعتاب الأبواب والشبابيك', 'K250', OPC],
];

// name, family, length, height, thickness, joint_mm, cement/1000, sand/1000, adhesive/m3
const BLOCKS: [string, string, number, number, number, number, number, number, number][] = [
  ['أسود 10', 'أسود', 0.4, 0.2, 0.1, 10, 5, 0.4, 0],
  ['أسود 15', 'أسود', 0.4, 0.2, 0.15, 10, 7, 0.5, 0],
  ['أسود 20', 'أسود', 0.4, 0.2, 0.2, 10, 14, 0.5, 0],
  ['أبيض 10', 'أبيض', 0.6, 0.2, 0.1, 3, 0, 0, 0.25],
  ['أبيض 15', 'أبيض', 0.6, 0.2, 0.15, 3, 0, 0, 0.25],
  ['أبيض 20', 'أبيض', 0.6, 0.2, 0.2, 3, 0, 0, 0.25],
  ['أبيض 25', 'أبيض', 0.6, 0.25, 0.25, 3, 0, 0, 0.25],
];

export const DEFAULT_FLOORS = [
  'رقاب الأعمدة',
  'السرداب',
  'الأرضي',
  'الأول',
  'الثاني',
  'السطح',
  'ملحق السطح',
  'السور',
  'حائط الشناج',
];

/** Shared and never changed: callers take a copy (structuredClone) before using it as a project's own. */
export const PreviewDefaults: Readonly<Settings> = {
  rebar: [
    [6, 0.222], [8, 0.395], [10, 0.617], [12, 0.888], [14, 1.208], [16, 1.578],
    [18, 1.998], [20, 2.466], [22, 2.984], [25, 3.853], [28, 4.834], [32, 6.313],
  ],
  cov_f: 75, cov_tb: 50, cov_c: 40, cov_w: 40, cov_b: 30, cov_s: 25, cov_st: 25,
  lapf: 50, ancf: 40, hkf: 10, stock: 12, topleg: 0.2, bl_off: 0.1, bl_t: 0.1,
  wst_c: 0.05, wst_s: 0.05, wst_b: 0.03, truck: 19, bulk: 1.25,
  lin_brg: 0.2, lin_d: 0.2, lin_n: 4, lin_dia: 10, lin_sd: 8, lin_ss: 200,
  lin_cover_total: 0.05, lin_default_t: 0.2, ratio_lo: 80, ratio_hi: 130,
  bm_topx: 0.33, bm_botx: 0.8, stair_rise: 0.16,
  floors: [...DEFAULT_FLOORS],
  lists: {
    ftg_types: ['قاعدة منفصلة', 'قاعدة مشتركة', 'قاعدة بئر مصعد', 'قاعدة سور'],
    tb_types: ['شناجة رابطة', 'ميدة شداد (Strap)', 'ميدة سور', 'ميدة جار'],
    wall_locs: ['جدار سرداب', 'بئر مصعد', 'مسبح', 'خزان أرضي', 'جدار ساند', 'أخرى'],
    slab_types: ['لبشة', 'بلاطة على التربة', 'سقف مصمت', 'فلات سلاب', 'كابولي / بروز'],
    stair_types: ['قلبة', 'بسطة'],
    misc_cats: ['فرشة نظافة إضافية', 'دكة / طبانات', 'خرسانة عادية أخرى', 'خرسانة مسلحة أخرى'],
    exc_types: ['حفر عام', 'حفر قواعد', 'حفر خنادق', 'إحلال تربة'],
    grades: ['K150', 'K200', 'K250', 'K300', 'K350', 'K400', 'K450'],
    shapes: ['مستطيل', 'دائري'],
    cem_types: [SR, OPC],
  },
  elem_grade: ELEM_GRADES.map(([element, grade, cement]): ElemGrade => ({ element, grade, cement })),
  blocks: BLOCKS.map(
    ([name, family, length, height, thickness, joint_mm, cement_bags_per_1000, sand_m3_per_1000, adhesive_bags_per_m3]): BlockType => ({
      name, family, length, height, thickness, joint_mm, cement_bags_per_1000, sand_m3_per_1000, adhesive_bags_per_m3,
    }),
  ),
};
