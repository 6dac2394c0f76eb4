// What `calculate` and `review` answer, as far as the page reads it.

/** Every result row carries a status text: "✓…" complete, "⚠…" warning, "ℹ…" note. */
export interface CheckedRow { check: string }

export const is_warning = (check: unknown) => typeof check === 'string' && check.startsWith('⚠');

export interface ElementResult extends CheckedRow {
  concrete: number;
  steel: number;
  ratio: number;
}

export interface FootingResult extends ElementResult { blinding: number }
export interface StairResult extends ElementResult { slope_len: number }
export interface MiscResult extends CheckedRow { qty: number; steel: number }
export interface BlockRowResult extends CheckedRow { area: number }
export interface OpeningResult extends CheckedRow {
  area: number; lintel_len: number; concrete: number; long_steel: number; stirrups: number;
}

export interface BeamResult extends CheckedRow {
  length: number;
  concrete: number;
  extra_len: [number, number, number, number];
  stirrup_count: number;
  steel: number;
  ratio: number;
}

export interface BeamEntryResult { beam: BeamResult; parts: BeamResult[] }

export interface EarthworksResult {
  rows: (CheckedRow & { qty: number })[];
  excavation: number;
  manual: number;
  backfill: number;
  trucks: number;
  replacement: number;
}

export interface BlockTypeResult {
  name: string; unit: string;
  gross: number; openings: number; net: number; pieces: number; volume: number;
  qty_waste: number; cement: number; sand: number; adhesive: number;
}

export interface BoqItem {
  code: string;
  desc: string;
  unit: string;
  net: number;
  waste: number;
  gross: number;
  grade: string;
  cement: string;
}

/** [net, gross] */
export type NetGross = [number, number];

export interface ByGrade { grade: string; total: number; sr: number; opc: number }
export interface SteelByElement { element: string; by_dia: number[]; unassigned: number; total: number }
export interface ByFloor { floor: string; columns: number; slabs: number; beams: number; stairs: number; misc: number; total: number }

export interface SummaryResult {
  earth: BoqItem[];
  plain: BoqItem[];
  rc: BoqItem[];
  steel: BoqItem[];
  blocks: BoqItem[];
  mortar: BoqItem[];
  plain_total: NetGross;
  rc_total: NetGross;
  concrete_total: NetGross;
  steel_total: NetGross;
  by_grade: ByGrade[];
  by_grade_total: [number, number, number];
  by_dia: SteelByElement[];
  by_dia_net: number[];
  by_dia_gross: number[];
  by_dia_net_total: number;
  by_dia_gross_total: number;
  by_floor: ByFloor[];
}

export interface PricedLine {
  key: string; code: string; desc: string; unit: string;
  qty: number; price: number | null; total: number | null;
}

export interface PricedSection {
  no: number; title: string; part: 1 | 2; lines: PricedLine[]; total: number | null;
}

export interface PricingResult {
  sections: PricedSection[];
  part1_total: number | null;
  part2_total: number | null;
  notes: string[];
}

export interface CalcResult {
  earthworks: EarthworksResult;
  buried: Record<string, number>;
  footings: FootingResult[];
  tie_beams: FootingResult[];
  columns: ElementResult[];
  walls: ElementResult[];
  slabs: ElementResult[];
  stairs: StairResult[];
  misc: MiscResult[];
  blocks: BlockRowResult[];
  openings: OpeningResult[];
  beams: BeamEntryResult[];
  block_types: BlockTypeResult[];
  block_net_by_floor: number[][];
  summary: SummaryResult;
  pricing: PricingResult;
}

export type FindingLevel = 'info' | 'warn' | 'error';

export interface Finding {
  level: FindingLevel;
  sheet: string;
  rows: number[];
  message: string;
  code_ref: string;
}

export interface CoverRef {
  field: string;
  value: number;
  min: number;
  unit: string;
  code_ref: string;
  why: string;
}

export interface Review {
  code: string;
  fy: number;
  findings: Finding[];
  refs: CoverRef[];
  errors: number;
  warnings: number;
  info: number;
}
