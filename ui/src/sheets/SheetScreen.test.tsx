import { fireEvent, render, screen, within } from '@testing-library/react';
import { useState } from 'react';
import { describe, expect, test } from 'vitest';
import type { Backfill, Project } from '../model/project';
import type { CalcResult } from '../model/results';
import { PreviewDefaults } from '../native/preview/preview_defaults';
import { NO_RESULTS_NOTE, SheetScreen } from './SheetScreen';
import { SheetDefs, type SheetId } from './sheet_defs';

function project(extra: Partial<Project> = {}): Project {
  return { info: { name: 'فيلا' }, settings: structuredClone(PreviewDefaults), ...extra } as unknown as Project;
}

let current: Project;

function Stored({ id, initial, results = null }: { id: SheetId; initial: Project; results?: CalcResult | null }) {
  const [p, set_p] = useState(initial);
  current = p;
  return <SheetScreen def={SheetDefs[id]} project={p} results={results} onChange={set_p} />;
}

describe('sheet screen', () => {
  test('an edit replaces the list under the sheet\'s key and nothing else', () => {
    const initial = project({ blockwork: [{ floor: 'الأرضي' }] as never, openings: [] });
    render(<Stored id="blocks" initial={initial} />);
    fireEvent.change(screen.getByLabelText('العدد'), { target: { value: '2' } });
    expect(current.blockwork).toEqual([{ floor: 'الأرضي', count: 2 }]);
    expect(current.openings).toBe(initial.openings);
    expect(current.settings).toBe(initial.settings);
    expect(current).not.toBe(initial);
  });

  test('a missing list shows an empty grid, and adding a row makes the list', () => {
    render(<Stored id="columns" initial={project()} />);
    screen.getByText('لا توجد صفوف بعد — اضغط «إضافة صف».');
    fireEvent.click(screen.getByRole('button', { name: '+ إضافة صف' }));
    expect(current.columns).toEqual([{ mark: '', floor: '', shape: 'مستطيل', count: null, width: null, length: null, height: null }]);
  });

  test('without a result the note shows, the panel shows dashes and the block summary is hidden', () => {
    const { unmount } = render(<Stored id="earth" initial={project()} />);
    screen.getByText(NO_RESULTS_NOTE);
    screen.getByText(SheetDefs.earth.hint);
    const panel = screen.getByRole('region', { name: 'حساب الردم التلقائي' });
    const quantities = Array.from(panel.querySelectorAll('td.result-cell')).map((c) => c.textContent);
    expect(quantities).toEqual(Array(13).fill('—'));
    unmount();
    render(<Stored id="blocks" initial={project()} />);
    expect(screen.queryByRole('region', { name: 'ملخص الطابوق حسب النوع' })).toBeNull();
    expect(screen.queryByRole('region', { name: 'حساب الردم التلقائي' })).toBeNull();
  });

  test('with a result there is no note', () => {
    render(<Stored id="footings" initial={project()} results={{ footings: [] } as unknown as CalcResult} />);
    expect(screen.queryByText(NO_RESULTS_NOTE)).toBeNull();
  });
});

describe('backfill panel', () => {
  const switches = () => screen.getAllByRole('checkbox') as HTMLInputElement[];

  test('a missing switch shows what the core reads for it', () => {
    render(<Stored id="earth" initial={project()} />);
    expect(switches().map((s) => s.checked)).toEqual([true, true, true, true, true, false, false, false, true]);
    expect(switches().map((s) => s.parentElement!.textContent)).toEqual(['نعم', 'نعم', 'نعم', 'نعم', 'نعم', 'لا', 'لا', 'لا', 'نعم']);
  });

  test('stored switches show as stored', () => {
    const backfill = { deduct_blinding: false, deduct_raft: true, deduct_manual: false } as Backfill;
    render(<Stored id="earth" initial={project({ backfill })} />);
    expect(switches().map((s) => s.checked)).toEqual([false, true, true, true, true, true, false, false, false]);
  });

  test('a switch replaces only its own key of the backfill', () => {
    const manual = [{ desc: 'فراغ السرداب', volume: 12, note: '' }];
    render(<Stored id="earth" initial={project({ backfill: { deduct_raft: false, manual } as Backfill })} />);
    fireEvent.click(screen.getByRole('checkbox', { name: 'اللبشة' }));
    expect(current.backfill).toEqual({ deduct_raft: true, manual });
    fireEvent.click(screen.getByRole('checkbox', { name: 'خرسانة القواعد' }));
    expect(current.backfill).toEqual({ deduct_raft: true, deduct_footings: false, manual });
    expect(current.backfill!.manual).toBe(manual);
  });

  test('manual rows: added empty, a cleared volume stored as null, removed without asking', () => {
    render(<Stored id="earth" initial={project()} />);
    fireEvent.click(screen.getByRole('button', { name: '+ تعديل' }));
    expect(current.backfill).toEqual({ manual: [{ desc: '', volume: null, note: '' }] });
    fireEvent.change(screen.getByLabelText('الحجم (م³)'), { target: { value: '-4.5' } });
    fireEvent.change(screen.getByLabelText('الوصف', { selector: '.backfill-panel input' }), { target: { value: 'ردم إضافي' } });
    expect(current.backfill!.manual).toEqual([{ desc: 'ردم إضافي', volume: -4.5, note: '' }]);
    fireEvent.change(screen.getByLabelText('الحجم (م³)'), { target: { value: '' } });
    expect(current.backfill!.manual[0].volume).toBeNull();
    fireEvent.click(within(screen.getByRole('region', { name: 'حساب الردم التلقائي' })).getByRole('button', { name: 'حذف الصف' }));
    expect(current.backfill!.manual).toEqual([]);
  });

  test('quantities at 3 decimals and the trucks at 0', () => {
    const results = {
      earthworks: { rows: [], excavation: 30, manual: 1.23456, backfill: 26.5, trucks: 2.4, replacement: 0 },
      buried: { blinding: 1.5, footings: 2, tie_beams: 0, necks: 0, basement_walls: 0, raft: 0, sog: 0, misc_plain: 0.0004 },
    } as unknown as CalcResult;
    render(<Stored id="earth" initial={project()} results={results} />);
    const panel = screen.getByRole('region', { name: 'حساب الردم التلقائي' });
    const rows = within(panel).getAllByRole('row').slice(1, 14);
    expect(rows.map((r) => [r.firstElementChild!.textContent, r.lastElementChild!.textContent])).toEqual([
      ['إجمالي الحفر (بدون الإحلال)', '30'],
      ['فرشة النظافة (القواعد + الشناجات + الإضافية)', '1.5'],
      ['خرسانة القواعد', '2'],
      ['خرسانة الشناجات والميدات', '0'],
      ['رقاب الأعمدة', '0'],
      ['حوائط السرداب والمسبح والخزان الأرضي', '0'],
      ['اللبشة', '0'],
      ['البلاطات على التربة', '0'],
      ['دكة / طبانات وخرسانة عادية', '0'],
      ['تعديلات يدوية (الجدول التالي)', '1.235'],
      ['الردم الصافي المطلوب', '26.5'],
      ['عدد الدرب (مع معامل الانتفاش)', '2'],
      ['الإحلال (من جدول الحفر)', '0'],
    ]);
  });
});

test('block summary: one row per block type, and the area table in the settings\' floor order', () => {
  const names = ['أسود 20', 'أبيض 20', 'خاص'];
  const floors = ['رقاب الأعمدة', 'السرداب', 'الأرضي', 'الأول', 'الثاني', 'السطح', 'ملحق السطح', 'السور', 'حائط الشناج'];
  const p = project();
  p.settings.floors = floors;
  const results = {
    blocks: [],
    block_types: names.map((name, i) => ({
      name, unit: i === 2 ? 'م3' : 'حبة', gross: 100.456, openings: 10, net: 90.456, pieces: 1130.4, volume: 18.0912,
      qty_waste: 1164.3333, cement: 15.83, sand: 0.4567, adhesive: 0,
    })),
    block_net_by_floor: names.map((_, i) => floors.map((_, j) => i * 10 + j + 0.125)),
  } as unknown as CalcResult;
  render(<Stored id="blocks" initial={p} results={results} />);
  const by_type = screen.getByRole('region', { name: 'ملخص الطابوق حسب النوع' });
  const type_rows = within(by_type).getAllByRole('row').map((r) => Array.from(r.children).map((c) => c.textContent));
  expect(type_rows[0]).toEqual([
    'النوع', 'الوحدة', 'الإجمالي (م²)', 'خصم الفتحات (م²)', 'الصافي (م²)', 'عدد الحبات', 'الحجم (م³)',
    'الكمية + الهالك', 'أسمنت (كيس)', 'رمل (م³)', 'لاصق (كيس)',
  ]);
  expect(type_rows[1]).toEqual(['أسود 20', 'حبة', '100.46', '10', '90.46', '1,130', '18.091', '1,164', '15.8', '0.457', '0']);
  expect(type_rows[3][7]).toBe('1,164.333');
  const by_floor = screen.getByRole('region', { name: 'صافي مساحة الطابوق (م²) حسب الدور والنوع' });
  const floor_rows = within(by_floor).getAllByRole('row').map((r) => Array.from(r.children).map((c) => c.textContent));
  expect(floor_rows[0]).toEqual(['النوع', ...floors]);
  expect(floor_rows.slice(1).map((r) => r.length)).toEqual([10, 10, 10]);
  expect(floor_rows[2]).toEqual(['أبيض 20', ...floors.map((_, j) => String(Math.round((10 + j + 0.125) * 100) / 100))]);
});
