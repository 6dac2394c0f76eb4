// The buried volumes that may be deducted from the backfill, and how a
// project that lacks a switch is read.
import type { Backfill } from '../model/project';

export type BackfillFlag = Exclude<keyof Backfill, 'manual'>;

export interface BackfillDeduction {
  flag: BackfillFlag;
  label: string;
  /** The field of the result's `buried` volumes. */
  buried: string;
}

export const BackfillDeductions: BackfillDeduction[] = [
  { flag: 'deduct_blinding', label: 'فرشة النظافة (القواعد + الشناجات + الإضافية)', buried: 'blinding' },
  { flag: 'deduct_footings', label: 'خرسانة القواعد', buried: 'footings' },
  { flag: 'deduct_tie_beams', label: 'خرسانة الشناجات والميدات', buried: 'tie_beams' },
  { flag: 'deduct_necks', label: 'رقاب الأعمدة', buried: 'necks' },
  { flag: 'deduct_basement_walls', label: 'حوائط السرداب والمسبح والخزان الأرضي', buried: 'basement_walls' },
  { flag: 'deduct_raft', label: 'اللبشة', buried: 'raft' },
  { flag: 'deduct_sog', label: 'البلاطات على التربة', buried: 'sog' },
  { flag: 'deduct_misc_plain', label: 'دكة / طبانات وخرسانة عادية', buried: 'misc_plain' },
];

/** What the core reads for a switch the project lacks, so the panel shows what was computed. */
export const BackfillDefaults: Record<BackfillFlag, boolean> = {
  deduct_blinding: true,
  deduct_footings: true,
  deduct_tie_beams: true,
  deduct_necks: true,
  deduct_basement_walls: true,
  deduct_raft: false,
  deduct_sog: false,
  deduct_misc_plain: false,
  deduct_manual: true,
};

export function backfill_flag(backfill: Partial<Backfill> | undefined, flag: BackfillFlag): boolean {
  const value = backfill?.[flag];
  return typeof value === 'boolean' ? value : BackfillDefaults[flag];
}
