// A small calculation result and project for screen tests; each test lays
// its own values over these.
import type { Project } from '../model/project';
import type { BoqItem, CalcResult, PricedSection, SummaryResult } from '../model/results';

export const boq = (code: string, desc: string, unit: string, net: number, waste = 0, extra: Partial<BoqItem> = {}): BoqItem => ({
  code, desc, unit, net, waste, gross: net * (1 + waste), grade: '', cement: '', ...extra,
});

export function summary_fixture(over: Partial<SummaryResult> = {}): SummaryResult {
  return {
    earth: [], plain: [], rc: [], steel: [], blocks: [], mortar: [],
    plain_total: [0, 0], rc_total: [0, 0], concrete_total: [0, 0], steel_total: [0, 0],
    by_grade: [], by_grade_total: [0, 0, 0],
    by_dia: [], by_dia_net: [0, 0, 0], by_dia_gross: [0, 0, 0], by_dia_net_total: 0, by_dia_gross_total: 0,
    by_floor: [],
    ...over,
  };
}

export function calc_fixture(over: Partial<CalcResult> = {}, summary: Partial<SummaryResult> = {}): CalcResult {
  return {
    earthworks: { rows: [], excavation: 0, manual: 0, backfill: 0, trucks: 0, replacement: 0 },
    buried: {},
    footings: [], tie_beams: [], columns: [], walls: [], slabs: [], stairs: [], misc: [], blocks: [], openings: [],
    beams: [], block_types: [], block_net_by_floor: [],
    summary: summary_fixture(summary),
    pricing: { sections: [], part1_total: null, part2_total: null, notes: [] },
    ...over,
  };
}

export const section = (no: number, title: string, part: 1 | 2, lines: PricedSection['lines'], total: number | null = null): PricedSection => ({
  no, title, part, lines, total,
});

export function project_fixture(over: { info?: Partial<Project['info']>; settings?: Partial<Project['settings']>; pricing?: Project['pricing'] } = {}): Project {
  return {
    info: {
      client: '', name: 'فيلا الاختبار', area: '', block: '', plot_no: '', street: '', land_area: '', consultant: '',
      contractor: '', project_type: '', floors_count: '', date: '', revision: '', prepared_by: '', checked_by: '',
      notes: '', floor_data: [], company: '', ...over.info,
    },
    settings: { ratio_lo: 80, ratio_hi: 140, rebar: [[8, 0.395], [10, 0.617], [12, 0.888]], ...over.settings } as Project['settings'],
    ...(over.pricing ? { pricing: over.pricing } : {}),
  };
}
