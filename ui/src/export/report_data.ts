// What the printed report shows, decided apart from how it is drawn.
import type { Project } from '../model/project';
import type { PricingResult, SummaryResult } from '../model/results';
import { format_number } from '../shared/numbers';

export type Pair = [label: string, value: string];

/** The project's labelled values, blank ones dropped, two pairs to a row; an odd last pair stands alone. */
export function project_pair_rows(project: Project, floor_area: number): (Pair | null)[][] {
  const info = project.info;
  const candidates: Pair[] = [
    ['العميل / المالك', info.client],
    ['اسم المشروع', info.name],
    ['المنطقة', info.area],
    ['القطعة', info.block],
    ['رقم القسيمة', info.plot_no],
    ['الاستشاري', info.consultant],
    ['المقاول', info.contractor],
    ['تاريخ الحصر', info.date],
    ['رقم المراجعة', info.revision],
    ['أعدّه', info.prepared_by],
    ['راجعه', info.checked_by],
    ['إجمالي المسطحات (م²)', floor_area === 0 ? '' : format_number(floor_area, 2)],
  ];
  const kept = candidates.filter(([, value]) => typeof value === 'string' && value.trim() !== '');
  const rows: (Pair | null)[][] = [];
  for (let i = 0; i < kept.length; i += 2) rows.push([kept[i], kept[i + 1] ?? null]);
  return rows;
}

/** Indexes of the bar diameters that carry net steel. */
export function shown_diameters(summary: SummaryResult): number[] {
  return summary.by_dia_net.flatMap((tonnes, i) => (tonnes > 0 ? [i] : []));
}

/** Prices show once either part has a total. */
export const prices_shown = (pricing: PricingResult) => pricing.part1_total !== null || pricing.part2_total !== null;

/** Today as DD/MM/YYYY. */
export function issue_date(now = new Date()): string {
  const two = (n: number) => String(n).padStart(2, '0');
  return `${two(now.getDate())}/${two(now.getMonth() + 1)}/${now.getFullYear()}`;
}
