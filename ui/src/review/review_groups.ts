import type { Finding, FindingLevel, Review } from '../model/results';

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
  screen: string;
  title: string;
  findings: Finding[];
}

/** Findings of the chosen level, one group per sheet that has any; unknown sheets in none. */
export function review_groups(review: Review, filter: LevelFilter): ReviewGroup[] {
  const kept = filter === 'all' ? review.findings : review.findings.filter((f) => f.level === filter);
  return ReviewSheets.map(({ sheet, screen, title }) => ({
    screen,
    title,
    findings: kept.filter((f) => f.sheet === sheet),
  })).filter((group) => group.findings.length > 0);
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
