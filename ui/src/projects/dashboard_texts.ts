// What the dashboard and the structure overview read off the project and its results.
import { used_floors } from '../model/floors';
import type { ProjectInfo } from '../model/project';
import type { SummaryResult } from '../model/results';

const filled = (text: unknown): text is string => typeof text === 'string' && text.trim() !== '';

/** Area, block, plot and street, the non-blank ones joined by " — "; "—" when none. */
export function location_text(info: Partial<ProjectInfo>): string {
  const parts = [
    filled(info.area) ? info.area : null,
    filled(info.block) ? `قطعة ${info.block}` : null,
    filled(info.plot_no) ? `قسيمة ${info.plot_no}` : null,
    filled(info.street) ? `شارع ${info.street}` : null,
  ].filter((part) => part !== null);
  return parts.length > 0 ? parts.join(' — ') : '—';
}

/** The names of the used floors; "—" when none has an area or a height. */
export function floors_text(info: Partial<ProjectInfo>): string {
  const names = used_floors(info).map((f) => f.floor);
  return names.length > 0 ? names.join('، ') : '—';
}

/** The gross of the summary's block items counted in the given unit (exactly that text). */
export function block_gross(summary: SummaryResult, unit: string): number {
  return (summary.blocks ?? []).filter((item) => item.unit === unit).reduce((sum, item) => sum + item.gross, 0);
}

export const PIECES = 'حبة';
export const CUBIC_METRES = 'م3';
