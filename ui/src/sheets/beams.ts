// The beams: a grid of beams and, for the selected beam, a grid of its
// supports, spans and cantilevers in the order they run along the beam.
import type { BeamPartKind, Settings } from '../model/project';
import type { BeamEntryResult, BeamResult, CalcResult, CheckedRow } from '../model/results';
import { bars_columns, beam_stirrup_columns, column, extra_bars_columns, list_of, result_field } from './columns';
import type { GridColumn, ResultColumn, Row } from './grid_types';

export const BeamPartKindLabels: Record<BeamPartKind, string> = {
  Support: 'ركيزة',
  Span: 'بحر',
  Cantilever: 'كابولي',
};

export const BeamPartKinds = Object.keys(BeamPartKindLabels) as BeamPartKind[];

const floor_col = (s: Settings, w: number, group?: string) =>
  column('floor', 'الدور', 'select', { options: s.floors ?? [], w, group });

export const BeamColumns = (s: Settings): GridColumn[] => [
  column('mark', 'الرمز', 'text', { w: 80 }),
  floor_col(s, 120),
  column('count', 'العدد', 'num'),
  column('width', 'العرض b', 'num', { group: 'القطاع', unit: 'م' }),
  column('depth', 'العمق الكلي h', 'num', { group: 'القطاع', unit: 'م' }),
  column('slab_t', 'سُمك البلاطة', 'num', { group: 'القطاع', unit: 'م' }),
  column('length', 'الطول L', 'num', { group: 'القطاع', unit: 'م' }),
  ...bars_columns('top1', 'علوي مستمر'),
  ...bars_columns('top2', 'علوي مستمر 2'),
  ...bars_columns('bot1', 'سفلي مستمر'),
  ...bars_columns('bot2', 'سفلي مستمر 2'),
  ...bars_columns('side', 'جانبي'),
  ...extra_bars_columns('extras.top1', 'إضافي علوي'),
  ...extra_bars_columns('extras.top2', 'إضافي علوي 2'),
  ...extra_bars_columns('extras.bot1', 'إضافي سفلي (فارغ = 0.8 L)'),
  ...extra_bars_columns('extras.bot2', 'إضافي سفلي 2'),
  ...beam_stirrup_columns('الكانات'),
];

const OWN_PART = 'تختلف عن الكمرة (اختياري)';

export const BeamPartColumns = (s: Settings): GridColumn[] => [
  // The core refuses any kind but the three, so there is no empty choice.
  column('kind', 'نوع الصف', 'select', { options: BeamPartKinds, labels: BeamPartKindLabels, w: 100, required: true }),
  column('length', 'الطول', 'num', { unit: 'م (الركيزة = عرض العمود)', w: 110 }),
  floor_col(s, 110, OWN_PART),
  column('width', 'b', 'num', { group: OWN_PART, unit: 'م' }),
  column('depth', 'h', 'num', { group: OWN_PART, unit: 'م' }),
  column('slab_t', 'سُمك البلاطة', 'num', { group: OWN_PART, unit: 'م' }),
  ...extra_bars_columns('extras.top1', 'إضافي علوي (فارغ = تلقائي)'),
  ...extra_bars_columns('extras.top2', 'إضافي علوي 2'),
  ...extra_bars_columns('extras.bot1', 'إضافي سفلي (فارغ = تلقائي)'),
  ...extra_bars_columns('extras.bot2', 'إضافي سفلي 2'),
  ...beam_stirrup_columns('كانات مختلفة لهذا الصف (اختياري)'),
];

export const new_beam = (): Row => ({
  mark: '', floor: '', count: null, width: null, depth: null, slab_t: null, length: null, parts: [],
});

export const new_part = (kind: BeamPartKind = 'Span'): Row => ({ kind, length: null });

const number_or_0 = (value: unknown) => (typeof value === 'number' && Number.isFinite(value) ? value : 0);

/** The field of the beam plus that of each of its parts; undefined without an output. */
export function beam_total(output: BeamEntryResult | undefined, field: keyof BeamResult): number | undefined {
  if (!output) return undefined;
  return list_of(output.parts).reduce((sum, part) => sum + number_or_0(part?.[field]), number_or_0(output.beam?.[field]));
}

export const beam_outputs = (results: CalcResult | null) => list_of(results?.beams);

export function beam_result_columns(outputs: readonly BeamEntryResult[]): ResultColumn[] {
  const beam_field = (field: keyof BeamResult) => (i: number) => outputs[i]?.beam?.[field];
  return [
    { label: 'الطول المحسوب', unit: 'م', get: beam_field('length'), d: 3 },
    { label: 'الخرسانة', unit: 'م³', get: (i) => beam_total(outputs[i], 'concrete'), total: true, d: 3 },
    { label: 'الحديد', unit: 'كجم', get: (i) => beam_total(outputs[i], 'steel'), total: true, d: 1 },
    { label: 'النسبة', unit: 'كجم/م³', get: beam_field('ratio'), d: 1 },
  ];
}

export function part_result_columns(parts: readonly BeamResult[]): ResultColumn[] {
  const extra_len = (which: number) => (i: number) => {
    const lengths = parts[i]?.extra_len;
    return Array.isArray(lengths) ? lengths[which] : undefined;
  };
  return [
    { label: 'الخرسانة', unit: 'م³', get: result_field(parts, 'concrete'), total: true, d: 3 },
    { label: 'طول إضافي علوي', unit: 'م', get: extra_len(0), d: 3 },
    { label: 'طول إضافي سفلي', unit: 'م', get: extra_len(2), d: 3 },
    { label: 'عدد الكانات', get: result_field(parts, 'stirrup_count'), d: 0 },
    { label: 'الحديد', unit: 'كجم', get: result_field(parts, 'steel'), total: true, d: 1 },
  ];
}

/** Every checked row of the beams: each beam's own and those of its parts. */
export const beam_result_rows = (results: CalcResult): CheckedRow[] =>
  list_of(results.beams).flatMap((entry) => [entry?.beam, ...list_of(entry?.parts)]);

/** The beam the screen opens on: the focused row when given, else the first beam, else none. */
export const first_selection = (focus_row: number | null | undefined, beam_count: number): number | null =>
  focus_row ?? (beam_count > 0 ? 0 : null);

/** A selection past the end of the list names no beam. */
export const shown_selection = (selected: number | null, beam_count: number): number | null =>
  selected !== null && selected >= 0 && selected < beam_count ? selected : null;
