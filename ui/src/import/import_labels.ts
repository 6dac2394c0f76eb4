import type { Severity } from '../model/records';

export const RoleLabels: Record<string, string> = {
  Ignore: 'تجاهل',
  Mark: 'رقم العنصر',
  Floor: 'الدور',
  Count: 'العدد',
  Span: 'رقم البحر',
  Size: 'القطاع (عرض × عمق)',
  Width: 'العرض',
  Depth: 'العمق / السُمك',
  Length: 'الطول',
  Main: 'الحديد الرئيسي',
  Ties: 'الكانات',
  Top: 'حديد علوي',
  Bottom: 'حديد سفلي',
  BottomL: 'سفلي // الطول',
  BottomB: 'سفلي // العرض',
  TopL: 'علوي // الطول',
  TopB: 'علوي // العرض',
  ExtraTop: 'إضافي علوي',
  ExtraBottom: 'إضافي سفلي',
  ExtraTopStart: 'إضافي علوي — الركيزة الأولى',
};

export const TableKindLabels: Record<string, string> = {
  COL: 'جدول الأعمدة',
  FOOTING: 'جدول القواعد',
  BEAM_SIMPLE: 'جدول الكمرات البسيطة',
  BEAM_CONT: 'جدول الكمرات المستمرة',
};

export const RolesByTableKind: Record<string, string[]> = {
  COL: ['Ignore', 'Mark', 'Floor', 'Count', 'Size', 'Width', 'Depth', 'Main', 'Ties'],
  FOOTING: ['Ignore', 'Mark', 'Count', 'Size', 'Width', 'Depth', 'Length', 'Bottom', 'BottomL', 'BottomB', 'TopL', 'TopB'],
  BEAM_SIMPLE: [
    'Ignore', 'Mark', 'Floor', 'Count', 'Size', 'Width', 'Depth', 'Length', 'Top', 'Bottom', 'ExtraTop', 'ExtraBottom',
    'Ties',
  ],
  BEAM_CONT: [
    'Ignore', 'Mark', 'Floor', 'Span', 'Size', 'Width', 'Depth', 'Length', 'Top', 'Bottom', 'ExtraTop',
    'ExtraTopStart', 'ExtraBottom', 'Ties',
  ],
};

/** A table of an unknown kind offers only Ignore. */
export const roles_for_kind = (kind: string) => RolesByTableKind[kind] ?? ['Ignore'];
export const table_title = (kind: string) => TableKindLabels[kind] ?? kind;

export const ImportSheetLabels: Record<string, string> = {
  blockwork: 'الطابوق',
  openings: 'الفتحات',
  slabs: 'البلاطات',
  columns: 'الأعمدة',
  footings: 'القواعد',
  beams: 'الكمرات',
  file: 'الملف',
};

export const severity_class = (sev: Severity) => (sev === 'Error' ? 'sev-error' : sev === 'Warn' ? 'sev-warn' : 'sev-note');
