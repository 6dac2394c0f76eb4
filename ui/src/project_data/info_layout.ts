// The step-1 forms: which fields, in which groups, with which pick-lists.
import type { ProjectInfo } from '../model/project';
import type { ComboGroup } from '../shared/ComboBox';

export type InfoKey = Exclude<keyof ProjectInfo, 'floor_data'>;

export interface InfoField {
  k: InfoKey;
  label: string;
  ph?: string;
  combo?: ComboGroup[];
  ltr?: boolean;
  date?: boolean;
  wide?: boolean;
}

export interface InfoGroup {
  title: string;
  note?: string;
  fields: InfoField[];
}

const one_group = (items: string[]): ComboGroup[] => [{ items }];
const counting = (to: number) => Array.from({ length: to }, (_, i) => String(i + 1));

export const ProjectTypes = one_group([
  'سكن خاص — فيلا',
  'سكن خاص — بيت حكومي',
  'سكن خاص — ملحق / إضافة',
  'استثماري (شقق)',
  'تجاري',
  'صناعي / مخازن',
  'مبنى حكومي',
  'أخرى',
]);

export const FloorCountChoices = one_group(counting(10));
export const BlockChoices = one_group(counting(15));

export const KuwaitAreas: ComboGroup[] = [
  {
    label: 'محافظة العاصمة',
    items: [
      'الكويت (المدينة)', 'دسمان', 'بنيد القار', 'الدسمة', 'الدعية', 'المنصورية', 'عبدالله السالم', 'النزهة',
      'الفيحاء', 'الشامية', 'الروضة', 'العديلية', 'الخالدية', 'كيفان', 'القادسية', 'قرطبة', 'السرة', 'اليرموك',
      'الشويخ', 'الري', 'غرناطة', 'الصليبيخات', 'الدوحة', 'النهضة', 'جابر الأحمد', 'القيروان',
      'شمال غرب الصليبيخات',
    ],
  },
  {
    label: 'محافظة حولي',
    items: [
      'حولي', 'الشعب', 'السالمية', 'الرميثية', 'الجابرية', 'مشرف', 'بيان', 'البدع', 'ميدان حولي', 'سلوى',
      'الزهراء', 'الصديق', 'حطين', 'الشهداء', 'السلام', 'مبارك العبدالله',
    ],
  },
  {
    label: 'محافظة الفروانية',
    items: [
      'الفروانية', 'خيطان', 'الأندلس', 'الرابية', 'العارضية', 'الرحاب', 'صباح الناصر', 'الفردوس', 'العمرية',
      'جليب الشيوخ', 'العباسية', 'عبدالله المبارك', 'غرب عبدالله المبارك', 'جنوب عبدالله المبارك', 'إشبيلية',
      'الرقعي',
    ],
  },
  {
    label: 'محافظة الأحمدي',
    items: [
      'الأحمدي', 'الفحيحيل', 'المنقف', 'أبو حليفة', 'الصباحية', 'الرقة', 'هدية', 'الفنطاس', 'المهبولة', 'الظهر',
      'العقيلة', 'جابر العلي', 'الوفرة السكنية', 'مدينة الخيران', 'صباح الأحمد السكنية', 'جنوب صباح الأحمد',
      'علي صباح السالم', 'الزور',
    ],
  },
  {
    label: 'محافظة الجهراء',
    items: [
      'الجهراء', 'القصر', 'النعيم', 'الواحة', 'العيون', 'تيماء', 'النسيم', 'سعد العبدالله', 'أمغرة', 'الصليبية',
      'كبد', 'مدينة المطلاع',
    ],
  },
  {
    label: 'محافظة مبارك الكبير',
    items: [
      'مبارك الكبير', 'القرين', 'القصور', 'العدان', 'صباح السالم', 'المسيلة', 'أبو فطيرة', 'غرب أبو فطيرة',
      'الفنيطيس', 'المسايل', 'أبو الحصانية', 'صبحان',
    ],
  },
];

export const InfoFormLayout: Record<'project' | 'client', InfoGroup[]> = {
  project: [
    {
      title: 'المشروع',
      note: 'يظهر في رأس كل التقارير',
      fields: [
        { k: 'name', label: 'اسم المشروع', ph: 'مثال: فيلا السيد محمد — المطلاع' },
        { k: 'project_type', label: 'نوع المشروع', ph: 'اختر من القائمة', combo: ProjectTypes },
        { k: 'floors_count', label: 'عدد الأدوار', ph: 'اختر', combo: FloorCountChoices, ltr: true },
      ],
    },
    {
      title: 'القسيمة / الموقع',
      fields: [
        { k: 'area', label: 'المنطقة / المدينة', ph: 'اكتب للبحث أو اختر من القائمة', combo: KuwaitAreas },
        { k: 'block', label: 'القطعة', ph: 'اختر أو اكتب (مثل N06)', combo: BlockChoices, ltr: true },
        { k: 'plot_no', label: 'رقم القسيمة', ph: 'مثال: 42', ltr: true },
        { k: 'street', label: 'الشارع', ph: 'مثال: 12 أو شارع خدمة' },
        { k: 'land_area', label: 'مساحة الأرض (م²)', ph: 'مثال: 400', ltr: true },
      ],
    },
    {
      title: 'بيانات الحصر',
      note: 'التاريخ والمراجعة والتوقيعات في التقارير',
      fields: [
        { k: 'date', label: 'تاريخ الحصر', date: true },
        { k: 'revision', label: 'رقم المراجعة', ph: 'مثال: R0' },
        { k: 'prepared_by', label: 'أعدّه', ph: 'اسم المهندس' },
        { k: 'checked_by', label: 'راجعه', ph: 'اسم المراجع' },
        { k: 'company', label: 'اسم الشركة / الجهة (رأس التقارير)', ph: 'اسم مكتبك أو شركتك' },
        { k: 'notes', label: 'ملاحظات', ph: 'أي ملاحظات تظهر في التقارير', wide: true },
      ],
    },
  ],
  client: [
    {
      title: 'العميل',
      fields: [{ k: 'client', label: 'العميل / المالك', ph: 'اسم المالك كما يظهر في التقارير' }],
    },
    {
      title: 'الجهات',
      fields: [
        { k: 'consultant', label: 'المكتب الهندسي / الاستشاري', ph: 'اسم المكتب الهندسي' },
        { k: 'contractor', label: 'المقاول', ph: 'اسم المقاول (إن وُجد)' },
      ],
    },
  ],
};
