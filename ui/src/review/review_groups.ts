import type { Finding, FindingLevel, Review } from '../model/results';
import type { ScreenKey } from '../model/screen_key';

export type LevelFilter = 'all' | FindingLevel;

/** The sheets in the order their groups are shown, with the screen each is edited on. */
export const ReviewSheets = [
  { sheet: 'settings', screen: 'settings', title: 'إعدادات الحصر (الأغطية)' },
  { sheet: 'footings', screen: 'footings', title: 'القواعد' },
  { sheet: 'tie_beams', screen: 'ties', title: 'الشناجات' },
  { sheet: 'columns', screen: 'columns', title: 'الأعمدة' },
  { sheet: 'walls', screen: 'walls', title: 'الحوائط الخرسانية' },
  { sheet: 'slabs', screen: 'slabs', title: 'البلاطات' },
  { sheet: 'beams', screen: 'beams', title: 'الكمرات' },
  { sheet: 'stairs', screen: 'stairs', title: 'السلالم' },
] as const;

export const ReviewLevels: Record<FindingLevel, { label: string; sign: string }> = {
  error: { label: 'خطأ', sign: '✕' },
  warn: { label: 'تنبيه', sign: '!' },
  info: { label: 'معلومة', sign: 'i' },
};

export interface ReviewGroup {
  screen: ScreenKey;
  title: string;
  /** The findings of the group, the first `limit` of them across all groups. */
  findings: Finding[];
  count: number;
}

/**
 * Findings of the chosen level, one group per sheet that has any; unknown
 * sheets in none. Only the first `limit` findings over all groups are listed.
 */
export function review_groups(review: Review, filter: LevelFilter, limit = Infinity): ReviewGroup[] {
  const kept = filter === 'all' ? review.findings : review.findings.filter((f) => f.level === filter);
  let left = limit;
  return ReviewSheets.map(({ sheet, screen, title }) => {
    const all = kept.filter((f) => f.sheet === sheet);
    const findings = all.slice(0, Math.max(0, left));
    left -= findings.length;
    return { screen, title, findings, count: all.length };
  }).filter((group) => group.count > 0);
}

const LISTED_ROWS = 12;

/** "الصفوف: 1، 2…" for a finding that names more than one row; null otherwise. */
export function rows_text(rows: number[]): string | null {
  if (rows.length <= 1) return null;
  const listed = rows.slice(0, LISTED_ROWS).map((r) => r + 1).join('، ');
  return `الصفوف: ${listed}${rows.length > LISTED_ROWS ? ` … (${rows.length} صفاً)` : ''}`;
}

export function go_label(finding: Finding): string {
  if (finding.sheet === 'settings') return 'فتح الإعدادات';
  return `الذهاب للصف ${finding.rows.length > 0 ? finding.rows[0] + 1 : ''}`;
}
