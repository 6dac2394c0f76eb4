import { fireEvent, render, screen, within } from '@testing-library/react';
import { useState } from 'react';
import { describe, expect, test } from 'vitest';
import type { Project } from '../model/project';
import type { PricedLine } from '../model/results';
import { calc_fixture, project_fixture, section } from '../test_support/calc_fixture';
import { PricingScreen } from './PricingScreen';
import { with_unit_price } from './unit_prices';

const line = (key: string, unit: string, qty: number, price: number | null = null, total: number | null = null): PricedLine => ({
  key, code: key.slice(key.indexOf(':') + 1), desc: `وصف ${key}`, unit, qty, price, total,
});

describe('the unit-price rule', () => {
  const start = project_fixture({ pricing: { unit_prices: [['q:1.1', 5], ['dia:12', 250], ['q:1.1', 6], ['mat:cement', 1.2]] } });
  test.each([
    { name: 'a new key is appended', key: 'q:3.1', value: 40, expected: [['q:1.1', 5], ['dia:12', 250], ['q:1.1', 6], ['mat:cement', 1.2], ['q:3.1', 40]] },
    { name: 'a change drops every pair of its key and moves to the end', key: 'q:1.1', value: 7.5, expected: [['dia:12', 250], ['mat:cement', 1.2], ['q:1.1', 7.5]] },
    { name: 'a clear removes', key: 'dia:12', value: null, expected: [['q:1.1', 5], ['q:1.1', 6], ['mat:cement', 1.2]] },
  ])('$name', ({ key, value, expected }) => {
    const next = with_unit_price(start, key, value);
    expect(next.pricing).toEqual({ unit_prices: expected });
    expect(next).not.toBe(start);
    expect(start.pricing!.unit_prices).toHaveLength(4);
  });

  test('pricing holds only the list, also for a project without pricing', () => {
    const bare = project_fixture();
    expect(with_unit_price(bare, 'q:1.1', 3).pricing).toEqual({ unit_prices: [['q:1.1', 3]] });
    const extra = { ...bare, pricing: { unit_prices: [], stray: 1 } } as unknown as Project;
    expect(with_unit_price(extra, 'q:1.1', null).pricing).toEqual({ unit_prices: [] });
  });
});

describe('pricing screen', () => {
  const results = calc_fixture({
    pricing: {
      sections: [
        section(1, 'أعمال الحفر', 1, [line('q:1.1', 'م3', 120.456, 2, 240.91), line('q:1.2', 'م3', 0)], 240.91),
        section(0, 'أعمال العزل', 1, [line('q:2.1', 'م2', 0)]),
        section(2, 'حديد التسليح', 1, [line('dia:12', 'طن', 3.14159)]),
        section(3, 'المواد', 2, [line('mat:cement', 'كيس', 41)]),
      ],
      part1_total: 240.91,
      part2_total: null,
      notes: ['الأسعار بالدينار الكويتي.', 'تشمل الأسعار التوريد والتركيب.'],
    },
  });

  function Host({ initial }: { initial: Project }) {
    const [project, set_project] = useState(initial);
    return (
      <>
        <PricingScreen project={project} results={results} onChange={set_project} />
        <output data-testid="prices">{JSON.stringify(project.pricing ?? null)}</output>
      </>
    );
  }
  const prices = () => JSON.parse(screen.getByTestId('prices').textContent!);
  const cards = () => screen.getAllByRole('region').map((r) => r.getAttribute('aria-label'));

  test('headings, zero lines hidden until asked, tonnes with 3 decimals, money with 2, empty for null', () => {
    render(<Host initial={project_fixture()} />);
    expect(cards()).toEqual(['1. أعمال الحفر', '2. حديد التسليح', '3. المواد', 'ملخص الأسعار']);
    const first = screen.getByRole('region', { name: '1. أعمال الحفر' });
    expect(within(first).getAllByRole('row').map((r) => Array.from(r.children, (c) => c.textContent))).toEqual([
      ['البند', 'الوصف', 'الوحدة', 'الكمية', 'سعر الوحدة', 'الإجمالي'],
      ['1.1', 'وصف q:1.1', 'م3', '120.46', '', '240.91'],
      ['', 'إجمالي أعمال الحفر', '240.91'],
    ]);
    const steel = screen.getByRole('region', { name: '2. حديد التسليح' });
    expect(within(steel).getAllByRole('row')[1].children[3].textContent).toBe('3.142');
    expect(within(steel).getAllByRole('row')[2].textContent).toBe('إجمالي حديد التسليح');

    fireEvent.click(screen.getByRole('checkbox'));
    expect(cards()).toEqual(['1. أعمال الحفر', 'أعمال العزل', '2. حديد التسليح', '3. المواد', 'ملخص الأسعار']);
    expect(screen.getByRole('region', { name: 'أعمال العزل' }).querySelector('tbody tr')!.className).toBe('dim');
  });

  test('the summary lists numbered sections by part with their totals', () => {
    render(<Host initial={project_fixture()} />);
    const summary = screen.getByRole('region', { name: 'ملخص الأسعار' });
    expect(within(summary).getAllByRole('row').slice(1).map((r) => Array.from(r.children, (c) => c.textContent))).toEqual([
      ['1', 'أعمال الحفر', '240.91'],
      ['2', 'حديد التسليح', ''],
      ['', 'إجمالي الجزء الأول — بنود الأعمال', '240.91'],
      ['3', 'المواد', ''],
      ['', 'إجمالي الجزء الثاني — توريد المواد (منفصل)', ''],
    ]);
  });

  test('typing a price writes its pair; invalid text changes nothing and stays; clearing removes the pair', () => {
    render(<Host initial={project_fixture({ pricing: { unit_prices: [['mat:cement', 1.5]] } })} />);
    const input = screen.getByLabelText('سعر الوحدة 12') as HTMLInputElement;
    fireEvent.change(input, { target: { value: '٢٥٠٫٥' } });
    expect(prices()).toEqual({ unit_prices: [['mat:cement', 1.5], ['dia:12', 250.5]] });
    fireEvent.change(input, { target: { value: '250.5x' } });
    expect(prices()).toEqual({ unit_prices: [['mat:cement', 1.5], ['dia:12', 250.5]] });
    expect(input.getAttribute('aria-invalid')).toBe('true');
    expect(input.value).toBe('250.5x');
    fireEvent.change(input, { target: { value: '' } });
    expect(prices()).toEqual({ unit_prices: [['mat:cement', 1.5]] });
  });

  test('the notes are a numbered list; without results only the empty state', () => {
    const { unmount } = render(<Host initial={project_fixture()} />);
    expect(screen.getAllByRole('listitem').map((li) => li.textContent)).toEqual(results.pricing.notes);
    unmount();
    render(<PricingScreen project={project_fixture()} results={null} onChange={() => {}} />);
    expect(screen.getByText('جدول التسعير يُحسب داخل البرنامج')).toBeTruthy();
  });
});
