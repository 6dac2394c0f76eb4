// Warning counts for the navigation, counted over the same result lists the
// sheets show, so that the list of result lists lives in one place.
import { is_warning, type CalcResult, type CheckedRow, type Review } from '../model/results';
import type { Badges } from '../model/step_statuses';
import { beam_result_rows } from './beams';
import { SheetDefs, type SheetId } from './sheet_defs';

const warnings_in = (rows: readonly (CheckedRow | undefined)[]) => rows.filter((r) => is_warning(r?.check)).length;

/** Warning counts by screen key; a screen without results or review has no key. */
export function compute_badges(results: CalcResult | null, review: Review | null): Badges {
  const badges: Badges = {};
  if (results) {
    for (const [screen, def] of Object.entries(SheetDefs)) badges[screen as SheetId] = warnings_in(def.rows(results));
    badges.beams = warnings_in(beam_result_rows(results));
  }
  if (review) badges.review = review.errors + review.warnings;
  return badges;
}
