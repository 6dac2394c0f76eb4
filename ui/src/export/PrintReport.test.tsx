import { render, screen, waitFor } from '@testing-library/react';
import { describe, expect, test, vi } from 'vitest';
import type { PricedLine } from '../model/results';
import { boq, calc_fixture, project_fixture, section, summary_fixture } from '../test_support/calc_fixture';
import { PrintReport } from './PrintReport';
import { project_pair_rows, shown_diameters } from './report_data';

const line = (code: string, unit: string, qty: number, price: number | null = null, total: number | null = null): PricedLine => ({
  key: `q:${code}`, code, desc: `بند ${code}`, unit, qty, price, total,
});

describe('project data pairs', () => {
  test.each([
    {
      name: 'blank values dropped, an odd last pair alone',
      info: { client: 'أحمد', name: '  ', area: 'الروضة', date: '2025-03-05' },
      area: 0,
      rows: [
        [['العميل / المالك', 'أحمد'], ['المنطقة', 'الروضة']],
        [['تاريخ الحصر', '2025-03-05'], null],
      ],
    },
    {
      name: 'the floor area closes the list with 2 decimals',
      info: { name: 'فيلا' },
      area: 1234.567,
      rows: [[['اسم المشروع', 'فيلا'], ['إجمالي المسطحات (م²)', '1,234.57']]],
    },
    { name: 'nothing to show', info: { name: '' }, area: 0, rows: [] },
  ])('$name', ({ info, area, rows }) => {
    expect(project_pair_rows(project_fixture({ info }), area)).toEqual(rows);
  });

  test('an odd last pair is followed by two empty cells', async () => {
    render(<PrintReport project={project_fixture({ info: { client: 'أحمد', name: '' } })} results={calc_fixture()} />);
    const row = (await screen.findByText('العميل / المالك')).closest('tr')!;
    expect(Array.from(row.cells, (c) => c.textContent)).toEqual(['العميل / المالك', 'أحمد', '', '']);
  });
});

test('diameters are shown only where net steel is above 0', () => {
  expect(shown_diameters(summary_fixture({ by_dia_net: [0, 1.2, 0, 0.001] }))).toEqual([1, 3]);
});

async function draw(results = calc_fixture(), project = project_fixture()) {
  const ready = vi.fn();
  render(<PrintReport project={project} results={results} onReady={ready} />);
  await waitFor(() => expect(ready).toHaveBeenCalledTimes(1));
  const texts = (selector: string) => Array.from(document.querySelectorAll(selector), (e) => e.textContent);
  return { texts };
}

describe('the report', () => {
  const sections = [
    section(1, 'أعمال الحفر', 1, [line('1.1', 'م3', 12.345, 2, 24.69), line('1.2', 'م3', 0)], 24.69),
    section(0, 'أعمال العزل', 1, [line('2.1', 'م2', 0)]),
    section(2, 'حديد التسليح', 1, [line('3.1', 'طن', 1.23456)]),
    section(3, 'المواد', 2, [line('4.1', 'كيس', 41)]),
  ];

  test('with prices: price columns, section foot rows, the part-two heading just before part 2, the totals line', async () => {
    const results = calc_fixture({ pricing: { sections, part1_total: 24.69, part2_total: null, notes: ['ملاحظة أولى'] } });
    const { texts } = await draw(results);
    expect(texts('.r-sub')).toEqual([
      '1. أعمال الحفر', '2. حديد التسليح',
      'الجزء الثاني: كميات المواد للتوريد (للاسترشاد — لا تُضاف لإجمالي الجزء الأول)', '3. المواد',
      'ملاحظات وشروط عامة',
    ]);
    const first = screen.getByText('بند 1.1').closest('table')!;
    expect(Array.from(first.rows, (r) => Array.from(r.cells, (c) => c.textContent))).toEqual([
      ['البند', 'الوصف', 'الوحدة', 'الكمية', 'سعر الوحدة', 'الإجمالي'],
      ['1.1', 'بند 1.1', 'م3', '12.35', '2', '24.69'],
      ['', 'الإجمالي', '', '', '', '24.69'],
    ]);
    expect(screen.getByText('بند 3.1').closest('tr')!.cells[3].textContent).toBe('1.235');
    expect(texts('.r-total-line').at(-1)).toBe('إجمالي الجزء الأول — بنود الأعمال: 24.69');
  });

  test('without any price: no price columns, no foot rows, no totals line', async () => {
    const results = calc_fixture({ pricing: { sections, part1_total: null, part2_total: null, notes: [] } });
    const { texts } = await draw(results);
    const first = screen.getByText('بند 1.1').closest('table')!;
    expect(Array.from(first.rows, (r) => r.cells.length)).toEqual([4, 4]);
    expect(texts('.r-total-line').filter((t) => t!.includes('الجزء الأول'))).toEqual([]);
  });

  test('bill sections without items are left out; sections 6 and 7 always print; section 7 shows only steel diameters', async () => {
    const results = calc_fixture({}, {
      rc: [boq('3.1', 'القواعد', 'م3', 10, 0.05, { grade: 'K300', cement: 'SR' })],
      rc_total: [10, 10.5],
      blocks: [boq('5.1', 'أسود', 'حبة', 0)],
      by_dia: [{ element: 'القواعد', by_dia: [0, 0.5, 0], unassigned: 0.1, total: 0.6 }],
      by_dia_net: [0, 0.5, 0], by_dia_gross: [0, 0.525, 0], by_dia_net_total: 0.6, by_dia_gross_total: 0.63,
    });
    const { texts } = await draw(results);
    expect(texts('.r-section')).toEqual([
      'بيانات المشروع', 'الأرقام الرئيسية', '3. الخرسانة المسلحة',
      '6. الخرسانة حسب الرتبة ونوع الأسمنت (م³ شاملة الهالك)', '7. حديد التسليح حسب القطر (طن صافي)',
      '8. الخرسانة المسلحة حسب الدور (م³ صافي)', 'جدول الكميات للتسعير',
    ]);
    const rc_row = screen.getAllByText('القواعد')[0].closest('tr')!;
    expect(Array.from(rc_row.cells, (c) => c.textContent)).toEqual(['3.1', 'القواعد', 'م3', '10', '5%', '10.5', 'K300 / SR']);
    const dia = screen.getByText('Ø10').closest('table')!;
    expect(Array.from(dia.rows, (r) => Array.from(r.cells, (c) => c.textContent))).toEqual([
      ['العنصر', 'Ø10', 'الإجمالي'],
      ['القواعد', '0.5', '0.6'],
      ['الصافي', '0.5', '0.6'],
      ['مع الهالك', '0.525', '0.63'],
    ]);
  });

  test('the ratio range in plain form; no per-m² tile without floor area; the footer on the sheet', async () => {
    const project = project_fixture({ settings: { ratio_lo: 1e-7, ratio_hi: 140 } });
    const { texts } = await draw(calc_fixture(), project);
    expect(texts('.r-tile-unit')).toContain('كجم/م³ (المعتاد 0.0000001–140)');
    expect(texts('.r-tile-label')).not.toContain('لكل م² مسطح');
    // the priced bill starts its own sheet; each sheet has the footer
    expect(texts('.r-footer')).toEqual(Array(2).fill('ZORV | ZORV — QUANTITY TAKEOFF — فيلا الاختبار'));
  });
});
