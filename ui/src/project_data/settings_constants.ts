// The numeric take-off settings in the order the constants table shows them.
import type { BlockType, Settings } from '../model/project';

export type NumericSettingKey = {
  [K in keyof Settings]: Settings[K] extends number ? K : never;
}[keyof Settings];

export interface SettingRow {
  key: NumericSettingKey;
  label: string;
  unit: string;
  /** Stored as a fraction, shown as per cent. */
  pct?: boolean;
}

export const SettingsConstants: SettingRow[] = [
  { key: 'cov_f', label: 'غطاء خرسانة القواعد واللبشة', unit: 'مم' },
  { key: 'cov_tb', label: 'غطاء الشناجات والميدات', unit: 'مم' },
  { key: 'cov_c', label: 'غطاء الأعمدة', unit: 'مم' },
  { key: 'cov_w', label: 'غطاء الحوائط الخرسانية', unit: 'مم' },
  { key: 'cov_b', label: 'غطاء الكمرات', unit: 'مم' },
  { key: 'cov_s', label: 'غطاء البلاطات', unit: 'مم' },
  { key: 'cov_st', label: 'غطاء السلالم', unit: 'مم' },
  { key: 'lapf', label: 'طول الوصلة = معامل × القطر', unit: '× d' },
  { key: 'ancf', label: 'طول التثبيت في الركيزة = معامل × القطر', unit: '× d' },
  { key: 'hkf', label: 'طول جنش الكانة (لكل طرف) = معامل × القطر', unit: '× d' },
  { key: 'stock', label: 'الطول التجاري للسيخ', unit: 'م' },
  { key: 'topleg', label: 'طول رجل الفرش العلوي للقواعد', unit: 'م' },
  { key: 'bl_off', label: 'بروز فرشة النظافة عن القاعدة (كل جهة)', unit: 'م' },
  { key: 'bl_t', label: 'سُمك فرشة النظافة', unit: 'م' },
  { key: 'wst_c', label: 'نسبة هالك الخرسانة', unit: '%', pct: true },
  { key: 'wst_s', label: 'نسبة هالك الحديد', unit: '%', pct: true },
  { key: 'wst_b', label: 'نسبة هالك الطابوق', unit: '%', pct: true },
  { key: 'truck', label: 'سعة الدرب (الشاحنة)', unit: 'م³' },
  { key: 'bulk', label: 'معامل انتفاش التربة للنقل', unit: '—' },
  { key: 'lin_brg', label: 'ارتكاز العتبة في الجدار (كل جهة)', unit: 'م' },
  { key: 'lin_d', label: 'عمق العتبة', unit: 'م' },
  { key: 'lin_n', label: 'عدد أسياخ العتبة الطولية', unit: 'سيخ' },
  { key: 'lin_dia', label: 'قطر أسياخ العتبة', unit: 'مم' },
  { key: 'lin_sd', label: 'قطر كانات العتبة', unit: 'مم' },
  { key: 'lin_ss', label: 'تباعد كانات العتبة', unit: 'مم' },
  { key: 'lin_cover_total', label: 'غطاء العتبة الكلي (يُطرح من الطول والقطاع)', unit: 'م' },
  { key: 'lin_default_t', label: 'سُمك الجدار الافتراضي للعتبة (نوع غير معروف)', unit: 'م' },
  { key: 'ratio_lo', label: 'نطاق نسبة التسليح المعتادة — الحد الأدنى', unit: 'كجم/م³' },
  { key: 'ratio_hi', label: 'نطاق نسبة التسليح المعتادة — الحد الأعلى', unit: 'كجم/م³' },
  { key: 'bm_topx', label: 'الكمرة المستمرة: امتداد الإضافي العلوي (× البحر المجاور)', unit: '× L' },
  { key: 'bm_botx', label: 'الكمرة المستمرة: طول الإضافي السفلي (× طول البحر)', unit: '× L' },
  { key: 'stair_rise', label: 'ارتفاع القائمة (لحساب حجم درجات السلم)', unit: 'م' },
];

/**
 * What a settings field shows: the stored number, or the per-cent figure
 * rounded to 6 decimals (0.033 × 100 is 3.3000000000000003 in binary), so the
 * typed 3.3 is what stays on screen. Anything but a number shows empty.
 */
export function shown_setting(value: unknown, pct: boolean | undefined): number | null {
  if (typeof value !== 'number' || !Number.isFinite(value)) return null;
  return pct ? Number((value * 100).toFixed(6)) : value;
}

/** What a settings field stores: a cleared field is 0, never null; per cent back to a fraction. */
export function stored_setting(typed: number | null, pct: boolean | undefined): number {
  if (typed === null) return 0;
  return pct ? typed / 100 : typed;
}

/** Blocks per square metre, joints included; 0 while the length or the height is 0. */
export function blocks_per_m2(block: Pick<BlockType, 'length' | 'height' | 'joint_mm'>): number {
  if (!block.length || !block.height) return 0;
  const joint = block.joint_mm / 1000;
  return 1 / ((block.length + joint) * (block.height + joint));
}

export const NEW_BLOCK_TYPE: BlockType = {
  name: 'نوع جديد',
  family: 'أسود',
  length: 0.4,
  height: 0.2,
  thickness: 0.2,
  joint_mm: 10,
  cement_bags_per_1000: 0,
  sand_m3_per_1000: 0,
  adhesive_bags_per_m3: 0,
};

/** The bill has item slots for this many block types. */
export const MAX_BLOCK_TYPES = 10;
