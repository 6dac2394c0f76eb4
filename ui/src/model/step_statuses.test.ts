import { describe, expect, test } from 'vitest';
import type { Project } from '../model/project';
import type { CalcResult, Review } from '../model/results';
import { PreviewDefaults } from '../native/preview/preview_defaults';
import { compute_badges } from '../sheets/badges';
import { step_badge, step_statuses, type StepStatus } from './step_statuses';

const OK = '✓ مكتمل';
const WARN = '⚠ ناقص';

function project(change: (p: Project) => void = () => {}): Project {
  const p: Project = {
    info: {
      client: 'العميل', name: 'فيلا', area: '', block: '', plot_no: '12', street: '', land_area: '',
      consultant: '', contractor: '', project_type: '', floors_count: '', date: '', revision: '',
      prepared_by: '', checked_by: '', notes: '', company: '',
      floor_data: [
        { floor: 'الأرضي', area: 200, height: 3.2, note: '' },
        { floor: 'الأول', area: null, height: null, note: '' },
      ],
    },
    settings: structuredClone(PreviewDefaults),
  };
  change(p);
  return p;
}

const rows = (n: number, src = '') => Array.from({ length: n }, () => ({ src }) as never);

function results(change: (r: CalcResult) => void = () => {}): CalcResult {
  const r = {
    earthworks: { rows: [] },
    footings: [], tie_beams: [], columns: [], walls: [], slabs: [], stairs: [], misc: [], blocks: [], openings: [],
    beams: [],
  } as unknown as CalcResult;
  change(r);
  return r;
}

function review(errors: number, warnings: number, refs: [number, number][] = []): Review {
  return {
    code: 'ACI 318-19', fy: 420, findings: [], info: 0, errors, warnings,
    refs: refs.map(([value, min]) => ({ field: 'cov_f', value, min, unit: 'mm', code_ref: '', why: '' })),
  };
}

function status_of(n: number, p: Project, r: CalcResult | null = null, rv: Review | null = null): StepStatus {
  return step_statuses(p, r, compute_badges(r, rv), rv)[n - 1];
}

describe('step 1, project data', () => {
  test.each<[string, (p: Project) => void, Partial<StepStatus>]>([
    ['complete', () => {}, { state: 'done', text: 'البيانات مكتملة — 1 دور', go: 'info', goLabel: 'عرض' }],
    [
      'all missing, in their order',
      (p) => {
        p.info.name = '  ';
        p.info.plot_no = '';
        p.info.client = '';
        p.info.floor_data = [];
      },
      {
        state: 'todo',
        text: 'ناقص: اسم المشروع، رقم القسيمة، العميل، مسطحات الأدوار وارتفاعاتها',
        go: 'info',
        goLabel: 'إكمال البيانات',
      },
    ],
    [
      'floors without area or height',
      (p) => p.info.floor_data.forEach((f) => Object.assign(f, { area: null, height: 0 })),
      { state: 'todo', text: 'ناقص: مسطحات الأدوار وارتفاعاتها', go: 'floors' },
    ],
    [
      'a floor with area but no height',
      (p) => p.info.floor_data.push({ floor: 'السطح', area: 50, height: null, note: '' }),
      { state: 'todo', text: 'ناقص: ارتفاع بعض الأدوار', go: 'floors' },
    ],
    ['client missing points at client', (p) => (p.info.client = ''), { text: 'ناقص: العميل', go: 'client' }],
    [
      'a floor with height only counts as used',
      (p) => p.info.floor_data.push({ floor: 'السطح', area: null, height: 3, note: '' }),
      { state: 'done', text: 'البيانات مكتملة — 2 دور' },
    ],
  ])('%s', (_name, change, expected) => {
    expect(status_of(1, project(change))).toMatchObject(expected);
  });
});

describe('step 2, settings', () => {
  test.each<[string, Review | null, string]>([
    ['no review', null, 'الإعدادات الافتراضية جاهزة — راجعها إن اختلفت مواصفات المشروع'],
    ['covers at or above the code', review(0, 0, [[75, 75], [50, 40]]), 'الإعدادات الافتراضية جاهزة — راجعها إن اختلفت مواصفات المشروع'],
    [
      'two covers below the code',
      review(0, 0, [[30, 40], [20, 25], [75, 50]]),
      'الإعدادات جاهزة — 2 من الأغطية أقل من حد ACI 318-19 (انظر عمود «حد الكود»)',
    ],
  ])('%s', (_name, rv, text) => {
    expect(status_of(2, project(), null, rv)).toEqual({ n: 2, state: 'done', text, go: 'settings', goLabel: 'مراجعة' });
  });
});

test.each<[string, (p: Project) => void, Partial<StepStatus>]>([
  ['no rows from the drawing', (p) => (p.footings = rows(2)), { state: 'opt', goLabel: 'استيراد' }],
  [
    'rows from the drawing across sections',
    (p) => {
      p.footings = [...rows(2, 'cad:F'), ...rows(1)];
      p.blockwork = rows(3, 'cad:W');
      p.slabs = rows(4, 'cad:S');
    },
    { state: 'done', text: '9 بند مستورد من الرسمة', goLabel: 'عرض' },
  ],
])('step 3: %s', (_name, change, expected) => {
  expect(status_of(3, project(change))).toMatchObject({ go: 'import', ...expected });
});

describe('step 4, structure', () => {
  const with_rows = (p: Project) => {
    p.excavation = rows(1);
    p.footings = rows(2);
    p.beams = rows(1);
  };

  test.each<[string, (p: Project) => void, CalcResult | null, Review | null, Partial<StepStatus>]>([
    [
      'nothing entered',
      () => {},
      null,
      null,
      { state: 'todo', text: 'لم يُدخل أي عنصر بعد — ابدأ بالحفر والقواعد', go: 'earth', goLabel: 'ابدأ الإدخال' },
    ],
    [
      'rows but no calculation yet',
      with_rows,
      null,
      null,
      { state: 'done', text: '4 بند في 3 أقسام — بدون تنبيهات حسابية', go: 'structure', goLabel: 'عرض' },
    ],
    [
      'a warning in a beam part',
      with_rows,
      results((r) => (r.beams = [{ beam: { check: OK }, parts: [{ check: OK }, { check: WARN }] }] as never)),
      null,
      { state: 'warn', text: '4 بند — 1 تنبيه يحتاج مراجعة (أولها في «الكمرات»)', go: 'beams', goLabel: 'مراجعة التنبيهات' },
    ],
    [
      'the first section with warnings leads',
      with_rows,
      results((r) => {
        r.footings = [{ check: WARN }, { check: 'ℹ ملاحظة' }] as never;
        r.beams = [{ beam: { check: WARN }, parts: [] }] as never;
      }),
      review(3, 0),
      { state: 'warn', text: '4 بند — 2 تنبيه يحتاج مراجعة (أولها في «القواعد»)', go: 'footings' },
    ],
    [
      'review errors without calculation warnings',
      with_rows,
      results(),
      review(2, 5),
      { state: 'warn', text: '4 بند — 2 خطأ هندسي خارج حدود ACI 318-19', go: 'review', goLabel: 'المراجعة الهندسية' },
    ],
    [
      'review warnings only',
      with_rows,
      results(),
      review(0, 3),
      {
        state: 'done',
        text: '4 بند في 3 أقسام — بدون تنبيهات حسابية — 3 ملاحظة هندسية (ACI 318-19) للمراجعة',
        go: 'review',
        goLabel: 'المراجعة الهندسية',
      },
    ],
  ])('%s', (_name, change, r, rv, expected) => {
    expect(status_of(4, project(change), r, rv)).toMatchObject(expected);
  });

  test('a section that is not a list counts as empty', () => {
    const p = project((q) => ((q as unknown as Record<string, unknown>).footings = { rows: 3 }));
    expect(status_of(4, p).state).toBe('todo');
  });
});

test('step 5 is always soon', () => {
  expect(status_of(5, project())).toEqual({
    n: 5, state: 'soon', text: 'قريباً — قسم مستقل يُضاف في إصدار لاحق', go: 'finishing', goLabel: 'عرض',
  });
});

test.each<[string, Project['pricing'], Partial<StepStatus>]>([
  ['no pricing', undefined, { state: 'opt', text: 'اختياري — أدخل أسعار الوحدات للحصول على التكلفة', goLabel: 'التسعير' }],
  ['two prices', { unit_prices: [['q:1.1', 3], ['dia:12', 250]] }, { state: 'done', text: '2 سعر وحدة مُدخل', goLabel: 'عرض' }],
])('step 6: %s', (_name, pricing, expected) => {
  expect(status_of(6, project((p) => (p.pricing = pricing)))).toMatchObject({ go: 'pricing', ...expected });
});

test.each<[string, (p: Project) => void, CalcResult | null, Partial<StepStatus>]>([
  ['waiting for the calculation', (p) => (p.columns = rows(1)), null, { state: 'opt', text: 'جارٍ الحساب…', go: 'results' }],
  [
    'calculated without rows',
    () => {},
    results(),
    { state: 'todo', text: 'أكمل حصر الهيكل الإنشائي (الخطوة 4) أولاً', go: 'earth', goLabel: 'الخطوة 4' },
  ],
  [
    'calculated with rows',
    (p) => (p.columns = rows(1)),
    results(),
    { state: 'done', text: 'ملخص الكميات جاهز — صدّر Excel أو PDF', go: 'results', goLabel: 'عرض التقارير' },
  ],
])('step 7: %s', (_name, change, r, expected) => {
  expect(status_of(7, project(change), r)).toMatchObject(expected);
});

test.each<[StepStatus['state'] | undefined, string]>([
  ['done', '✓'],
  ['warn', '!'],
  ['todo', '4'],
  ['opt', '4'],
  ['soon', '4'],
  [undefined, '4'],
])('step_badge for %s → %s', (state, text) => {
  const status: StepStatus | undefined = state && { n: 4, state, text: '', go: 'info', goLabel: '' };
  expect(step_badge(status, 4)).toBe(text);
});
