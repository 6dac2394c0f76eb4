import { render, screen } from '@testing-library/react';
import { expect, test } from 'vitest';
import type { BoqItem } from '../model/results';
import { BoqTable } from './BoqTable';

const item = (code: string, desc: string, net: number, waste: number): BoqItem => ({
  code, desc, unit: 'م3', net, waste, gross: net * (1 + waste), grade: 'K300', cement: 'عادي',
});

test('lines without a description are hidden, zero lines dimmed, waste shown as per cent', () => {
  render(
    <BoqTable
      title="الخرسانة المسلحة"
      graded
      total={[1234.5, 1296.225]}
      lines={[item('3.1', 'القواعد', 1234.5, 0.05), item('3.2', '', 5, 0.05), item('3.3', 'رقاب', 0, 0)]}
    />,
  );
  const body_rows = screen.getAllByRole('row').slice(1);
  const cells = body_rows.map((r) => Array.from(r.querySelectorAll('td'), (td) => td.textContent));
  expect(cells).toEqual([
    ['3.1', 'القواعد', 'م3', '1,234.5', '5%', '1,296.225', 'K300', 'عادي'],
    ['3.3', 'رقاب', 'م3', '0', '—', '0', 'K300', 'عادي'],
    ['', 'الإجمالي', '', '1,234.5', '', '1,296.225', ''],
  ]);
  expect(body_rows[1].className).toBe('dim');
  expect(body_rows[0].className).toBe('');
  expect(screen.getAllByRole('columnheader')).toHaveLength(8);
});
