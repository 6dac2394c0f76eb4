// The buried volumes that may be deducted from the backfill, and how a
// project that lacks a switch is read.
import { BackfillDefaults, type BackfillFlag } from '../model/backfill_defaults';
import type { Backfill } from '../model/project';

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

/** A switch the project lacks shows what the core reads for it, so the panel agrees with the backfill computed. */
export function backfill_flag(backfill: Partial<Backfill> | undefined, flag: BackfillFlag): boolean {
  const value = backfill?.[flag];
  return typeof value === 'boolean' ? value : BackfillDefaults[flag];
}
