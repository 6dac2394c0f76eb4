import { render, screen, within } from '@testing-library/react';
import { expect, test } from 'vitest';
import type { Project } from '../model/project';
import type { BoqItem, CalcResult } from '../model/results';
import { preview_new_project } from '../native/preview/projects';
import { DashboardScreen } from './DashboardScreen';
import { StructureOverview } from './StructureOverview';

const item = (unit: string, gross: number): BoqItem => ({
  code: '', desc: 'x', unit, net: 0, waste: 0, gross, grade: '', cement: '',
});

const RESULTS = {
  earthworks: { rows: [], excavation: 312.44, manual: 0, backfill: 120.06, trucks: 17, replacement: 0 },
  summary: {
    rc_total: [80, 82.456],
    steel_total: [9.1, 9.5555],
    plain_total: [10, 10.5],
    blocks: [item('حبة', 1200.4), item('حبة ', 99), item('حبة', 300), item('م3', 4.255)],
    by_dia_gross: [0, 1.2345, 0, 2],
  },
} as unknown as CalcResult;

function project(): Project {
  const p = preview_new_project('Villa');
  return {
    ...p,
    info: { ...p.info, area: 'حولي', block: 'N06', client: '' },
    settings: { ...p.settings, rebar: [[8, 0.395], [10, 0.617], [12, 0.888], [14, 1.21]] },
    footings: [{}, {}] as Project['footings'],
  };
}

test('dashboard: header items, key figures and tiles', () => {
  render(<DashboardScreen project={project()} results={RESULTS} badges={{ footings: 2 }} onNav={() => {}} />);
  const header = screen.getByRole('heading', { level: 2, name: 'Villa' }).closest('section')!;
  expect(header.textContent).toContain('العميل: —');
  expect(header.textContent).toContain('الموقع: حولي — قطعة N06');
  expect(header.textContent).toContain('الأدوار: —');
  expect(header.textContent).not.toContain('النوع:');
  const figure = (label: string) => screen.getByText(label).parentElement!.textContent;
  expect(figure('الخرسانة المسلحة')).toContain('82.46');
  expect(figure('حديد التسليح')).toContain('9.556');
  expect(figure('الحفر')).toContain('312.4');
  // only the items whose unit is exactly the piece unit
  expect(figure('الطابوق الأسود')).toContain('1,500');
  const tile = screen.getByRole('button', { name: /القواعد/ });
  expect(tile.textContent).toBe('القواعد22 تنبيه');
  expect(tile.className).toContain('warn');
  expect(screen.getByRole('button', { name: /الأعمدة/ }).className).toContain('dim');
  // statuses computed here when none are given
  expect(screen.getByText('مطلوب', { exact: false })).toBeTruthy();
});

test('without a summary: no key figures, and the overview is still calculating', () => {
  render(<DashboardScreen project={project()} results={null} badges={{}} onNav={() => {}} />);
  expect(screen.queryByText('الخرسانة المسلحة')).toBeNull();
  const { container } = render(<StructureOverview project={project()} results={null} badges={{}} onNav={() => {}} />);
  expect(within(container).getByText('جارٍ الحساب…')).toBeTruthy();
});

test('overview: a chip per non-zero diameter, taken by index from the bar table', () => {
  render(<StructureOverview project={project()} results={RESULTS} badges={{}} onNav={() => {}} />);
  expect(screen.getAllByText(/^Ø/).map((c) => c.textContent)).toEqual(['Ø10: 1.235', 'Ø14: 2']);
  expect(screen.getByText('أبيض').parentElement!.textContent).toContain('4.26');
  expect(screen.getByText('دُرب الردم').parentElement!.textContent).toContain('17');
});
