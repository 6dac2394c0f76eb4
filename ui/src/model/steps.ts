// The seven steps of the take-off and the screens inside each.
import type { Project } from '../model/project';
import type { ScreenKey } from './screen_key';

/** A screen of the navigation. */
export interface NavLeaf {
  kind: 'leaf';
  id: ScreenKey;
  label: string;
  admin?: boolean;
}

/** A caption, or a screen still to come: neither leads anywhere. */
type NavText = { kind: 'head'; id: ''; label: string } | { kind: 'soon'; id: ''; label: string };

export type NavItem = NavLeaf | NavText;

export interface WorkflowStep {
  n: number;
  key: string;
  label: string;
  short: string;
  optional: boolean;
  items: NavItem[];
}

const leaf = (id: ScreenKey, label: string): NavItem => ({ kind: 'leaf', id, label });
const head = (label: string): NavItem => ({ kind: 'head', id: '', label });
const soon = (label: string): NavItem => ({ kind: 'soon', id: '', label });

export const FinishingTrades = [
  'المساح (اللياسة)',
  'العازل',
  'الديكور',
  'الأصباغ (الدهانات)',
  'السيراميك',
  'الرخام',
  'الألمنيوم',
  'الأبواب',
  'الشبابيك (الدرايش)',
];

export const WorkflowSteps: WorkflowStep[] = [
  {
    n: 1, key: 's1', label: 'بيانات المشروع', short: 'البيانات', optional: false,
    items: [leaf('info', 'المشروع والقسيمة'), leaf('client', 'العميل والجهات'), leaf('floors', 'الأدوار والمسطحات')],
  },
  { n: 2, key: 's2', label: 'إعدادات الحصر', short: 'الإعدادات', optional: false, items: [leaf('settings', 'إعدادات الحصر')] },
  {
    n: 3, key: 's3', label: 'الاستيراد من الأوتوكاد', short: 'الاستيراد', optional: true,
    items: [leaf('import', 'الاستيراد من الأوتوكاد')],
  },
  {
    n: 4, key: 's4', label: 'حصر الهيكل الإنشائي', short: 'الهيكل', optional: false,
    items: [
      leaf('structure', 'نظرة عامة'),
      head('أعمال التربة'),
      leaf('earth', 'الحفر والدفان'),
      head('الخرسانة والتسليح'),
      leaf('footings', 'القواعد'),
      leaf('ties', 'الشناجات'),
      leaf('columns', 'الأعمدة'),
      leaf('walls', 'الحوائط الخرسانية'),
      leaf('slabs', 'البلاطات'),
      leaf('beams', 'الكمرات'),
      leaf('stairs', 'السلالم'),
      leaf('misc', 'خرسانات متنوعة'),
      head('المباني'),
      leaf('blocks', 'الطابوق'),
      leaf('openings', 'الفتحات والأعتاب'),
      head('المراجعة'),
      leaf('review', 'المراجعة الهندسية (ACI)'),
    ],
  },
  {
    n: 5, key: 's5', label: 'حصر التشطيبات', short: 'التشطيبات', optional: false,
    items: [leaf('finishing', 'نظرة عامة'), ...FinishingTrades.map(soon)],
  },
  { n: 6, key: 's6', label: 'التسعير', short: 'التسعير', optional: false, items: [leaf('pricing', 'جدول التسعير')] },
  {
    n: 7, key: 's7', label: 'التقارير والتصدير', short: 'التقارير', optional: false,
    items: [leaf('results', 'ملخص الحصر'), leaf('quantities', 'تقارير الكميات'), leaf('export', 'التصدير Excel و PDF')],
  },
];

export const SystemItems: NavLeaf[] = [
  { kind: 'leaf', id: 'users', label: 'المستخدمون والصلاحيات', admin: true },
  { kind: 'leaf', id: 'backup', label: 'النسخ الاحتياطي', admin: true },
  { kind: 'leaf', id: 'updates', label: 'التحديثات' },
];

export const leaves_of = (step: WorkflowStep) => step.items.filter((i): i is NavLeaf => i.kind === 'leaf');

/** All 23 step screens in workflow order. */
export const LEAF_ORDER: ScreenKey[] = WorkflowSteps.flatMap((s) => leaves_of(s).map((i) => i.id));

export function step_of(screen: ScreenKey): WorkflowStep | undefined {
  return WorkflowSteps.find((s) => s.items.some((i) => i.kind === 'leaf' && i.id === screen));
}

export const first_leaf = (step: WorkflowStep) => leaves_of(step)[0].id;

export function leaf_label(screen: ScreenKey): string | undefined {
  return [...WorkflowSteps.flatMap((s) => s.items), ...SystemItems].find((i) => i.kind === 'leaf' && i.id === screen)
    ?.label;
}

export interface ScreenPlace {
  label: string;
  path: string[];
}

export function screen_place(screen: ScreenKey): ScreenPlace | undefined {
  if (screen === 'dashboard') return { label: 'لوحة المشروع', path: [] };
  const step = step_of(screen);
  if (step) return { label: leaf_label(screen)!, path: [`الخطوة ${step.n}: ${step.label}`] };
  const system = SystemItems.find((i) => i.id === screen);
  return system && { label: system.label, path: ['النظام'] };
}

export interface StructureSection {
  screen: ScreenKey;
  key: keyof Project;
  label: string;
}

export const StructureSections: StructureSection[] = [
  { screen: 'earth', key: 'excavation', label: 'الحفر والدفان' },
  { screen: 'footings', key: 'footings', label: 'القواعد' },
  { screen: 'ties', key: 'tie_beams', label: 'الشناجات' },
  { screen: 'columns', key: 'columns', label: 'الأعمدة' },
  { screen: 'walls', key: 'walls', label: 'الحوائط الخرسانية' },
  { screen: 'slabs', key: 'slabs', label: 'البلاطات' },
  { screen: 'beams', key: 'beams', label: 'الكمرات' },
  { screen: 'stairs', key: 'stairs', label: 'السلالم' },
  { screen: 'misc', key: 'misc', label: 'خرسانات متنوعة' },
  { screen: 'blocks', key: 'blockwork', label: 'الطابوق' },
  { screen: 'openings', key: 'openings', label: 'الفتحات والأعتاب' },
];

/** A section's rows; anything but a list counts as none. */
export function section_rows(project: Project, section: StructureSection): unknown[] {
  const rows = project[section.key];
  return Array.isArray(rows) ? rows : [];
}
