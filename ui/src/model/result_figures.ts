// The few figures the page derives from a calculation: the reinforcement
// ratio against its usual range, the per-square-metre figures and the
// warning count. The results screens and the printed report show the same.
import type { Project } from './project';
import type { BoqItem, CalcResult, CheckedRow, PricedSection } from './results';

export interface RatioFigure {
  /** kg of net steel per m³ of net reinforced concrete; 0 without reinforced concrete. */
  value: number;
  /** null when there is no reinforced concrete to judge. */
  in_range: boolean | null;
  lo: number;
  hi: number;
}

export function reinforcement_ratio(project: Project, results: CalcResult): RatioFigure {
  const net_rc = results.summary.rc_total[0];
  const value = net_rc !== 0 ? (results.summary.steel_total[0] * 1000) / net_rc : 0;
  const lo = Number(project.settings.ratio_lo);
  const hi = Number(project.settings.ratio_hi);
  return { value, in_range: net_rc !== 0 ? lo <= value && value <= hi : null, lo, hi };
}

/** The sum of the floor areas; a missing area counts as 0. */
export function total_floor_area(project: Project): number {
  return (project.info.floor_data ?? []).reduce((sum, row) => sum + (Number(row.area) || 0), 0);
}

/** Gross of the block items of one unit: "حبة" for black block, "م3" for white. */
export function block_gross(items: BoqItem[], unit: 'حبة' | 'م3'): number {
  return items.reduce((sum, item) => (item.unit === unit ? sum + item.gross : sum), 0);
}

/** Concrete m³ and steel kg per m² of floor area; null without any area. */
export function per_square_metre(results: CalcResult, area: number): { concrete: number; steel: number } | null {
  if (area === 0) return null;
  return {
    concrete: results.summary.concrete_total[1] / area,
    steel: (results.summary.steel_total[1] * 1000) / area,
  };
}

const ELEMENT_LISTS = [
  'footings', 'tie_beams', 'columns', 'walls', 'slabs', 'stairs', 'misc', 'blocks', 'openings',
] as const;

const warns = (row: CheckedRow | undefined) => typeof row?.check === 'string' && row.check.startsWith('⚠');
const count = (rows: (CheckedRow | undefined)[] | undefined) => (rows ?? []).filter(warns).length;

/** Result rows whose status is a warning, over every list, each beam's parts included. */
export function warning_count(results: CalcResult): number {
  let n = count(results.earthworks?.rows);
  for (const key of ELEMENT_LISTS) n += count(results[key]);
  for (const entry of results.beams ?? []) n += count([entry.beam]) + count(entry.parts);
  return n;
}

/** "{no}. {title}", or the title alone for a section without a number. */
export const priced_section_heading = (s: PricedSection) => (s.no === 0 ? s.title : `${s.no}. ${s.title}`);
