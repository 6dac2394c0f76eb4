// Where each step stands, computed from the project, its calculation and its review.
import { used_floors } from '../model/floors';
import type { Project } from '../model/project';
import type { CalcResult, Review } from '../model/results';
import type { ScreenKey } from './screen_key';
import { StructureSections, section_rows } from './steps';

export type StepState = 'done' | 'warn' | 'todo' | 'opt' | 'soon';

export const StepStateLabels: Record<StepState, string> = {
  done: 'مكتمل',
  warn: 'يحتاج مراجعة',
  todo: 'مطلوب',
  opt: 'اختياري',
  soon: 'قريباً',
};

export interface StepStatus {
  n: number;
  state: StepState;
  text: string;
  go: ScreenKey;
  goLabel: string;
}

/** Warning counts by screen key; a missing key counts as 0. */
export type Badges = Partial<Record<ScreenKey, number>>;

export const badge_of = (badges: Badges, screen: ScreenKey) => badges[screen] ?? 0;

export function step_badge(status: StepStatus | undefined, n: number): string {
  if (status?.state === 'done') return '✓';
  if (status?.state === 'warn') return '!';
  return String(n);
}

const blank = (text: unknown) => typeof text !== 'string' || text.trim() === '';
const positive = (n: unknown) => typeof n === 'number' && n > 0;

function project_data_status(project: Project): StepStatus {
  const info = project.info ?? {};
  const used = used_floors(info);
  const missing: [string, ScreenKey][] = [];
  if (blank(info.name)) missing.push(['اسم المشروع', 'info']);
  if (blank(info.plot_no)) missing.push(['رقم القسيمة', 'info']);
  if (blank(info.client)) missing.push(['العميل', 'client']);
  if (used.length === 0) missing.push(['مسطحات الأدوار وارتفاعاتها', 'floors']);
  else if (used.some((f) => !positive(f.height))) missing.push(['ارتفاع بعض الأدوار', 'floors']);
  if (missing.length > 0) {
    return {
      n: 1,
      state: 'todo',
      text: 'ناقص: ' + missing.map(([label]) => label).join('، '),
      go: missing[0][1],
      goLabel: 'إكمال البيانات',
    };
  }
  return { n: 1, state: 'done', text: `البيانات مكتملة — ${used.length} دور`, go: 'info', goLabel: 'عرض' };
}

function settings_status(review: Review | null): StepStatus {
  const below = (review?.refs ?? []).filter((r) => r.value < r.min).length;
  const text =
    below > 0
      ? `الإعدادات جاهزة — ${below} من الأغطية أقل من حد ${review!.code} (انظر عمود «حد الكود»)`
      : 'الإعدادات الافتراضية جاهزة — راجعها إن اختلفت مواصفات المشروع';
  return { n: 2, state: 'done', text, go: 'settings', goLabel: 'مراجعة' };
}

function import_status(project: Project): StepStatus {
  const imported = StructureSections.flatMap((s) => section_rows(project, s)).filter((row) => {
    const src = (row as { src?: unknown })?.src;
    return typeof src === 'string' && src.startsWith('cad:');
  }).length;
  return imported > 0
    ? { n: 3, state: 'done', text: `${imported} بند مستورد من الرسمة`, go: 'import', goLabel: 'عرض' }
    : {
        n: 3,
        state: 'opt',
        text: 'اختياري — يمكن تخطيه وإدخال العناصر يدوياً في الخطوة 4',
        go: 'import',
        goLabel: 'استيراد',
      };
}

function structure_status(project: Project, badges: Badges, review: Review | null, rows: number): StepStatus {
  const warnings = StructureSections.reduce((sum, s) => sum + badge_of(badges, s.screen), 0);
  if (rows === 0) {
    return { n: 4, state: 'todo', text: 'لم يُدخل أي عنصر بعد — ابدأ بالحفر والقواعد', go: 'earth', goLabel: 'ابدأ الإدخال' };
  }
  if (warnings > 0) {
    const first = StructureSections.find((s) => badge_of(badges, s.screen) > 0)!;
    return {
      n: 4,
      state: 'warn',
      text: `${rows} بند — ${warnings} تنبيه يحتاج مراجعة (أولها في «${first.label}»)`,
      go: first.screen,
      goLabel: 'مراجعة التنبيهات',
    };
  }
  if (review && review.errors > 0) {
    return {
      n: 4,
      state: 'warn',
      text: `${rows} بند — ${review.errors} خطأ هندسي خارج حدود ${review.code}`,
      go: 'review',
      goLabel: 'المراجعة الهندسية',
    };
  }
  const sections = StructureSections.filter((s) => section_rows(project, s).length > 0).length;
  const text = `${rows} بند في ${sections} أقسام — بدون تنبيهات حسابية`;
  if (review && review.warnings > 0) {
    return {
      n: 4,
      state: 'done',
      text: `${text} — ${review.warnings} ملاحظة هندسية (${review.code}) للمراجعة`,
      go: 'review',
      goLabel: 'المراجعة الهندسية',
    };
  }
  return { n: 4, state: 'done', text, go: 'structure', goLabel: 'عرض' };
}

const FINISHING_STATUS: StepStatus = {
  n: 5,
  state: 'soon',
  text: 'قريباً — قسم مستقل يُضاف في إصدار لاحق',
  go: 'finishing',
  goLabel: 'عرض',
};

function pricing_status(project: Project): StepStatus {
  const prices = project.pricing?.unit_prices;
  const count = Array.isArray(prices) ? prices.length : 0;
  return count > 0
    ? { n: 6, state: 'done', text: `${count} سعر وحدة مُدخل`, go: 'pricing', goLabel: 'عرض' }
    : { n: 6, state: 'opt', text: 'اختياري — أدخل أسعار الوحدات للحصول على التكلفة', go: 'pricing', goLabel: 'التسعير' };
}

function reports_status(results: CalcResult | null, rows: number): StepStatus {
  if (!results) return { n: 7, state: 'opt', text: 'جارٍ الحساب…', go: 'results', goLabel: 'عرض' };
  if (rows === 0) {
    return { n: 7, state: 'todo', text: 'أكمل حصر الهيكل الإنشائي (الخطوة 4) أولاً', go: 'earth', goLabel: 'الخطوة 4' };
  }
  return { n: 7, state: 'done', text: 'ملخص الكميات جاهز — صدّر Excel أو PDF', go: 'results', goLabel: 'عرض التقارير' };
}

export function step_statuses(
  project: Project,
  results: CalcResult | null,
  badges: Badges,
  review: Review | null,
): StepStatus[] {
  const rows = StructureSections.reduce((sum, s) => sum + section_rows(project, s).length, 0);
  return [
    project_data_status(project),
    settings_status(review),
    import_status(project),
    structure_status(project, badges, review, rows),
    FINISHING_STATUS,
    pricing_status(project),
    reports_status(results, rows),
  ];
}
