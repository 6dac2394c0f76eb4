// What describes one element sheet: its input columns, its result columns,
// where its rows and result rows live, and the record a new row starts from.
import type { Project, Settings } from '../model/project';
import type { CalcResult, CheckedRow } from '../model/results';

export type ColumnKind = 'num' | 'dia' | 'bool' | 'select' | 'text';

export interface GridColumn {
  /** Dotted path of the value inside the row record: count, bot_l.dia, extras.top1.length. */
  key: string;
  label: string;
  /** Heading shared by a run of consecutive columns with the same text. */
  group?: string;
  kind: ColumnKind;
  unit?: string;
  /** "select": the allowed texts, in order. */
  options?: string[];
  /** "select": the text shown for an option, when it differs from the option. */
  labels?: Record<string, string>;
  /** Minimum width in pixels; 130 for "text", 78 otherwise. */
  w?: number;
  /**
   * "select" whose value must be one of the options (the core refuses any
   * other): it offers no empty choice. A stored value outside the options
   * still shows as one more choice.
   */
  required?: boolean;
}

export interface ResultColumn {
  label: string;
  unit?: string;
  /** The value shown for the input row at this index; undefined when there is none. */
  get: (index: number) => unknown;
  total?: boolean;
  /** Decimals shown; 3 when not given. */
  d?: number;
}

/** A row record as the grid sees it: any keys, all of them optional. */
export type Row = Record<string, unknown>;

/** The `Project` keys that hold an element list shown by a sheet. */
export type SheetKey =
  | 'excavation' | 'footings' | 'tie_beams' | 'columns' | 'walls' | 'slabs'
  | 'stairs' | 'misc' | 'blockwork' | 'openings';

export interface SheetDef {
  key: SheetKey & keyof Project;
  hint: string;
  cols: (settings: Settings) => GridColumn[];
  out: (results: CalcResult | null) => ResultColumn[];
  /** The result rows of this sheet, one per input row in the same order. */
  rows: (results: CalcResult) => CheckedRow[];
  newRow: () => Row;
}
