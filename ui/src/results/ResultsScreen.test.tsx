import { render, screen, within } from '@testing-library/react';
import { describe, expect, test, vi } from 'vitest';
import { boq, calc_fixture, project_fixture } from '../test_support/calc_fixture';
import { ResultsScreen } from './ResultsScreen';

const tile = (label: string) => {
  const el = screen.getByText(label, { exact: true }).closest('.kpi') as HTMLElement;
  const part = (cls: string) => el.querySelector(cls)?.textContent ?? null;
  return { value: part('.kpi-value'), unit: part('.kpi-unit'), note: part('.kpi-note'), className: el.className };
};

describe('summary figures', () => {
  // ratio = net steel × 1000 / net RC; both range ends are in range; no tone without RC.
  test.each([
    { name: 'at the low end', steel: 8, rc: 100, value: '80', className: 'kpi kpi-ok', note: '✓ داخل النطاق المعتاد (80–140)' },
    { name: 'at the high end', steel: 14, rc: 100, value: '140', className: 'kpi kpi-ok', note: '✓ داخل النطاق المعتاد (80–140)' },
    { name: 'above', steel: 14.01, rc: 100, value: '140.1', className: 'kpi kpi-warn', note: '⚠ خارج النطاق المعتاد (80–140) — راجع المدخلات' },
    { name: 'without reinforced concrete', steel: 3, rc: 0, value: '0', className: 'kpi', note: null },
  ])('ratio $name', ({ steel, rc, value, className, note }) => {
    render(<ResultsScreen project={project_fixture()} results={calc_fixture({}, { steel_total: [steel, steel], rc_total: [rc, rc] })} />);
    expect(tile('نسبة التسليح')).toMatchObject({ value, className, note });
  });

  test('range bounds are written plainly, never in exponent form', () => {
    render(
      <ResultsScreen
        project={project_fixture({ settings: { ratio_lo: 1e-7, ratio_hi: 1e21 } })}
        results={calc_fixture({}, { steel_total: [1, 1], rc_total: [1, 1] })}
      />,
    );
    expect(tile('نسبة التسليح').note).toBe('✓ داخل النطاق المعتاد (0.0000001–1000000000000000000000)');
  });

  test('without floor area both per-m² tiles show a dash and ask for the areas', () => {
    const project = project_fixture({ info: { floor_data: [{ floor: 'الأرضي', area: null, height: 3, note: '' }] } });
    render(<ResultsScreen project={project} results={calc_fixture({}, { concrete_total: [10, 11] })} />);
    for (const label of ['خرسانة / م² مسطح', 'حديد / م² مسطح'])
      expect(tile(label)).toMatchObject({ value: '—', unit: 'أدخل المسطحات في بيانات المشروع' });
  });

  test('per-m² figures divide the gross totals by the summed floor area', () => {
    const floor_data = [
      { floor: 'الأرضي', area: 150, height: 3, note: '' },
      { floor: 'الأول', area: 50, height: null, note: '' },
    ];
    render(
      <ResultsScreen
        project={project_fixture({ info: { floor_data } })}
        results={calc_fixture({}, { concrete_total: [90, 100], steel_total: [9, 10] })}
      />,
    );
    expect(tile('خرسانة / م² مسطح')).toMatchObject({ value: '0.5', unit: 'م³ / م²' });
    expect(tile('حديد / م² مسطح')).toMatchObject({ value: '50', unit: 'كجم / م²' });
  });

  test.each([
    { name: 'no warning', results: calc_fixture(), value: '0', className: 'kpi kpi-ok' },
    {
      name: 'a warning only in a beam part',
      results: calc_fixture({
        beams: [{ beam: { check: '✓ مكتمل' }, parts: [{ check: '✓' }, { check: '⚠ ناقص العمق' }] }],
      } as never),
      value: '1',
      className: 'kpi kpi-warn',
    },
    {
      name: 'warnings over several lists',
      results: calc_fixture({
        earthworks: { rows: [{ check: '⚠ x', qty: 1 }], excavation: 0, manual: 0, backfill: 0, trucks: 0, replacement: 0 },
        footings: [{ check: '⚠ a' }, { check: 'ℹ b' }],
        openings: [{ check: '⚠ c' }],
        beams: [{ beam: { check: '⚠ d' }, parts: [] }],
      } as never),
      value: '4',
      className: 'kpi kpi-warn',
    },
  ])('warning count: $name', ({ results, value, className }) => {
    render(<ResultsScreen project={project_fixture()} results={results} />);
    expect(tile('التنبيهات')).toMatchObject({ value, className });
  });

  test('block tiles count only their own unit', () => {
    const blocks = [boq('5.1', 'أسود 20', 'حبة', 1000, 0.05), boq('5.2', 'أبيض 20', 'م3', 12.5), boq('5.3', '', 'x', 99)];
    render(<ResultsScreen project={project_fixture()} results={calc_fixture({}, { blocks })} />);
    expect(tile('الطابوق الأسود (مع الهالك)').value).toBe('1,050');
    expect(tile('الطابوق الأبيض (مع الهالك)').value).toBe('12.5');
  });

  test('the buttons show only with a navigation callback', () => {
    const nav = vi.fn();
    const { unmount } = render(<ResultsScreen project={project_fixture()} results={calc_fixture()} onNav={nav} />);
    screen.getByRole('button', { name: 'تقارير الكميات التفصيلية' }).click();
    screen.getByRole('button', { name: 'التصدير إلى Excel و PDF' }).click();
    expect(nav.mock.calls).toEqual([['quantities'], ['export']]);
    unmount();
    render(<ResultsScreen project={project_fixture()} results={calc_fixture()} mode="quantities" />);
    expect(screen.queryAllByRole('button')).toEqual([]);
  });

  test('without results only the empty state shows', () => {
    render(<ResultsScreen project={project_fixture()} results={null} mode="quantities" />);
    expect(screen.getByText('النتائج تُحسب داخل البرنامج')).toBeTruthy();
    expect(screen.queryAllByRole('table')).toEqual([]);
  });
});

describe('quantities', () => {
  test('section 7 has a column per bar diameter, zero cells empty, and its two foot rows', () => {
    const results = calc_fixture({}, {
      by_dia: [{ element: 'القواعد', by_dia: [0, 1.25, 0], unassigned: 0.5, total: 1.75 }],
      by_dia_net: [0, 1.25, 0], by_dia_gross: [0, 1.3125, 0], by_dia_net_total: 1.75, by_dia_gross_total: 1.8375,
    });
    render(<ResultsScreen project={project_fixture()} results={results} mode="quantities" />);
    const table = screen.getByText('7. حديد التسليح حسب القطر', { exact: false }).closest('section')!;
    const rows = within(table).getAllByRole('row').map((r) => Array.from(r.children, (c) => c.textContent));
    expect(rows).toEqual([
      ['العنصر', 'Ø8', 'Ø10', 'Ø12', 'غير موزع', 'الإجمالي'],
      ['القواعد', '', '1.25', '', '0.5', '1.75'],
      ['الإجمالي الصافي', '0', '1.25', '0', '', '1.75'],
      ['الإجمالي مع الهالك', '0', '1.313', '0', '', '1.838'],
    ]);
  });

  test('eight sections in order, the blocks section followed by its mortar', () => {
    const results = calc_fixture({}, {
      blocks: [boq('5.1', 'أسود 20', 'حبة', 100)],
      mortar: [boq('5.9', 'أسمنت', 'كيس', 4)],
    });
    render(<ResultsScreen project={project_fixture()} results={results} mode="quantities" />);
    const titles = screen.getAllByRole('heading', { level: 3 }).map((h) => h.textContent);
    expect(titles).toEqual([
      '1. أعمال الحفر والردم', '2. الخرسانة العادية', '3. الخرسانة المسلحة', '4. حديد التسليح (طن)',
      '5. أعمال الطابوق ومواده', '6. الخرسانة حسب الرتبة ونوع الأسمنت شاملة الهالك (م³)',
      '7. حديد التسليح حسب القطر طن صافي', '8. الخرسانة المسلحة حسب الدور م³ صافي',
    ]);
    const blocks = screen.getByText('5. أعمال الطابوق ومواده').closest('section')!;
    expect(within(blocks).getAllByRole('row').slice(1).map((r) => r.children[0].textContent)).toEqual(['5.1', '5.9']);
  });
});
