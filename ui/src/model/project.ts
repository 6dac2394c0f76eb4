// The page's view of the project document. Every key may be missing in what
// the page holds (a project made in the preview lacks most element lists), so
// element lists and records are optional here and read defensively.

export type Num = number | null;

export interface FloorData {
  floor: string;
  area: Num;
  height: Num;
  note: string;
}

export interface ProjectInfo {
  client: string;
  name: string;
  area: string;
  block: string;
  plot_no: string;
  street: string;
  land_area: string;
  consultant: string;
  contractor: string;
  project_type: string;
  floors_count: string;
  date: string;
  revision: string;
  prepared_by: string;
  checked_by: string;
  notes: string;
  floor_data: FloorData[];
  company: string;
}

export interface Mesh { dia: Num; spacing: Num }
export interface Bars { n: Num; dia: Num }
export interface ExtraBars { n: Num; dia: Num; length: Num }
export interface Stirrup { dia: Num; spacing: Num; legs: Num }
export interface BeamStirrup extends Stirrup { dense_spacing: Num; dense_length: Num }
export interface BeamExtras { top1: ExtraBars; top2: ExtraBars; bot1: ExtraBars; bot2: ExtraBars }

export interface ManualAdjust { desc: string; volume: Num; note: string }

export interface Backfill {
  deduct_blinding: boolean;
  deduct_footings: boolean;
  deduct_tie_beams: boolean;
  deduct_necks: boolean;
  deduct_basement_walls: boolean;
  deduct_raft: boolean;
  deduct_sog: boolean;
  deduct_misc_plain: boolean;
  deduct_manual: boolean;
  manual: ManualAdjust[];
}

export interface Excavation { desc: string; kind: string; count: Num; length: Num; width: Num; depth: Num }

export interface Footing {
  src: string; mark: string; kind: string;
  count: Num; length: Num; width: Num; depth: Num;
  bot_l: Mesh; bot_b: Mesh; top_l: Mesh; top_b: Mesh;
}

export interface TieBeam {
  mark: string; kind: string;
  count: Num; width: Num; depth: Num; length: Num;
  top: Bars; bot: Bars; extra_top: ExtraBars; extra_bot: ExtraBars; side: Bars; stirrup: Stirrup;
}

export interface Column {
  src: string; mark: string; floor: string; shape: string;
  count: Num; width: Num; length: Num; height: Num;
  main1: Bars; main2: Bars;
  tie_dia: Num; tie_spacing: Num; helper_ties: Num; dense_spacing: Num; dense_length: Num;
}

export interface ConcreteWall {
  mark: string; location: string;
  count: Num; length: Num; height: Num; thickness: Num; openings: Num; faces: Num;
  vertical: Mesh; horizontal: Mesh;
}

export interface Slab {
  src: string; mark: string; kind: string; floor: string;
  count: Num; x: Num; y: Num; thickness: Num; openings: Num;
  bot_x: Mesh; bot_y: Mesh; top_x: Mesh; top_y: Mesh; extra: ExtraBars;
}

export type BeamPartKind = 'Support' | 'Span' | 'Cantilever';

export interface BeamPart {
  kind: BeamPartKind; floor: string;
  width: Num; depth: Num; slab_t: Num; length: Num;
  extras: BeamExtras; stirrup: BeamStirrup;
}

export interface Beam {
  src: string; mark: string; floor: string;
  count: Num; width: Num; depth: Num; slab_t: Num; length: Num;
  top1: Bars; top2: Bars; bot1: Bars; bot2: Bars; side: Bars;
  extras: BeamExtras; stirrup: BeamStirrup; parts: BeamPart[];
}

export interface Stair {
  mark: string; floor: string; kind: string;
  count: Num; going: Num; rise: Num; width: Num; thickness: Num;
  main: Mesh; dist: Mesh; top: Mesh;
}

export interface MiscConcrete {
  desc: string; category: string; floor: string; grade: string;
  count: Num; length: Num; width: Num; height: Num; est_ratio: Num;
  cement: string;
}

export interface Blockwork { src: string; floor: string; block_type: string; desc: string; count: Num; length: Num; height: Num }

export interface Opening {
  src: string; floor: string; block_type: string; desc: string;
  count: Num; width: Num; height: Num; lintel: boolean | null;
}

export interface Lists {
  ftg_types: string[];
  tb_types: string[];
  wall_locs: string[];
  slab_types: string[];
  stair_types: string[];
  misc_cats: string[];
  exc_types: string[];
  grades: string[];
  shapes: string[];
  cem_types: string[];
}

export interface ElemGrade { element: string; grade: string; cement: string }

export interface BlockType {
  name: string;
  family: string;
  length: number;
  height: number;
  thickness: number;
  joint_mm: number;
  cement_bags_per_1000: number;
  sand_m3_per_1000: number;
  adhesive_bags_per_m3: number;
}

export interface Settings {
  rebar: [number, number][];
  cov_f: number; cov_tb: number; cov_c: number; cov_w: number; cov_b: number; cov_s: number; cov_st: number;
  lapf: number; ancf: number; hkf: number; stock: number; topleg: number; bl_off: number; bl_t: number;
  wst_c: number; wst_s: number; wst_b: number; truck: number; bulk: number;
  lin_brg: number; lin_d: number; lin_n: number; lin_dia: number; lin_sd: number; lin_ss: number;
  lin_cover_total: number; lin_default_t: number; ratio_lo: number; ratio_hi: number;
  bm_topx: number; bm_botx: number; stair_rise: number;
  floors: string[];
  lists: Lists;
  elem_grade: ElemGrade[];
  blocks: BlockType[];
}

/** A price key and its unit price. */
export type UnitPrice = [string, number];

export interface Pricing { unit_prices: UnitPrice[] }

export interface Project {
  info: ProjectInfo;
  settings: Settings;
  excavation?: Excavation[];
  backfill?: Backfill;
  footings?: Footing[];
  tie_beams?: TieBeam[];
  columns?: Column[];
  walls?: ConcreteWall[];
  slabs?: Slab[];
  beams?: Beam[];
  stairs?: Stair[];
  misc?: MiscConcrete[];
  blockwork?: Blockwork[];
  openings?: Opening[];
  pricing?: Pricing;
}

/** How a project without a name is listed and titled. */
export const UNNAMED_PROJECT = 'مشروع بدون اسم';
