// The backfill switches a project starts with, which are also what the core
// reads for a switch the project lacks.
import type { Backfill } from './project';

export type BackfillFlag = Exclude<keyof Backfill, 'manual'>;

export const BackfillDefaults: Readonly<Record<BackfillFlag, boolean>> = {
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
