import { fireEvent, render, screen, within } from '@testing-library/react';
import { useState } from 'react';
import { describe, expect, test } from 'vitest';
import type { Project } from '../model/project';
import type { BeamEntryResult, CalcResult } from '../model/results';
import { PreviewDefaults } from '../native/preview/preview_defaults';
import { BeamsScreen } from './BeamsScreen';
import { beam_total } from './beams';

const result = (concrete: unknown, steel: unknown, extra: object = {}) => ({ concrete, steel, check: '✓', ...extra });

describe('beam_total', () => {
  test.each<[string, BeamEntryResult | undefined, number | undefined]>([
    ['the beam alone', { beam: result(1.5, 10), parts: [] } as never, 1.5],
    ['the beam and its parts', { beam: result(1.5, 10), parts: [result(0.25, 2), result(0.75, 3)] } as never, 2.5],
    ['what is not a number counts 0', { beam: result(null, 10), parts: [result('x', 1), result(0.5, 1)] } as never, 0.5],
    ['no parts list', { beam: result(2, 1) } as never, 2],
    ['no output', undefined, undefined],
  ])('%s', (_name, output, expected) => {
    expect(beam_total(output, 'concrete')).toBe(expected);
  });
});

type Beam = { mark?: string; parts?: object[] };

function project(beams?: Beam[]): Project {
  return { info: { name: 'فيلا' }, settings: structuredClone(PreviewDefaults), ...(beams ? { beams } : {}) } as unknown as Project;
}

let current: Project;

/** The screen over a project it stores, as the root does. */
function Stored({ initial, results = null, focusRow }: { initial: Project; results?: CalcResult | null; focusRow?: number | null }) {
  const [p, set_p] = useState(initial);
  current = p;
  return <BeamsScreen project={p} results={results} onChange={set_p} focusRow={focusRow} />;
}

const parts_card = () => screen.queryByRole('region', { name: 'ركائز وبحور الكمرة' });
const heading = () => within(parts_card()!).getByRole('heading').textContent;
const parts_buttons = () => screen.getAllByRole('button', { name: /^البحور/ });
const beam_rows = () => Array.from(document.querySelectorAll('.sheet-card:first-of-type tbody tr[data-row]'));

describe('selection', () => {
  test('a new project opens with no beam selected; adding the first beam does not select it', () => {
    render(<Stored initial={project()} />);
    expect(parts_card()).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: '+ إضافة صف' }));
    expect(current.beams).toHaveLength(1);
    expect(parts_card()).toBeNull();
    fireEvent.click(parts_buttons()[0]);
    expect(heading()).toBe('ركائز وبحور الكمرة «1»');
  });

  test('opens on the first beam; the button counts the parts and is primary when selected', () => {
    render(<Stored initial={project([{ mark: 'B3', parts: [{ kind: 'Support' }, { kind: 'Span' }] }, { mark: '' }])} />);
    expect(heading()).toBe('ركائز وبحور الكمرة «B3»');
    const [first, second] = parts_buttons();
    expect(first.textContent).toBe('البحور (2)');
    expect(second.textContent).toBe('البحور (0)');
    expect(first.className).toContain('btn-primary');
    expect(second.className).not.toContain('btn-primary');
    expect(first.title).toBe('ركائز وبحور الكمرة');
    fireEvent.click(second);
    expect(heading()).toBe('ركائز وبحور الكمرة «2»');
    expect(parts_buttons()[1].className).toContain('btn-primary');
  });

  test('focusRow opens on that beam and selects it again when it changes', () => {
    const beams = [{ mark: 'B1' }, { mark: 'B2' }, { mark: 'B3' }];
    const { rerender } = render(<Stored initial={project(beams)} focusRow={2} />);
    expect(heading()).toBe('ركائز وبحور الكمرة «B3»');
    fireEvent.click(parts_buttons()[0]);
    rerender(<Stored initial={project(beams)} focusRow={1} />);
    expect(heading()).toBe('ركائز وبحور الكمرة «B2»');
  });

  test('deleting a beam leaves the selection at its index; past the end the second card goes', () => {
    render(<Stored initial={project([{ mark: 'B1' }, { mark: 'B2' }, { mark: 'B3' }, { mark: 'B4' }])} />);
    fireEvent.click(parts_buttons()[2]);
    expect(heading()).toBe('ركائز وبحور الكمرة «B3»');
    fireEvent.click(screen.getAllByRole('button', { name: 'حذف الصف' })[0]);
    expect(heading()).toBe('ركائز وبحور الكمرة «B4»');
    expect(beam_rows()[2].getAttribute('aria-selected')).toBe('true');
    fireEvent.click(screen.getAllByRole('button', { name: 'حذف الصف' })[2]);
    expect(current.beams!.map((b) => b.mark)).toEqual(['B2', 'B3']);
    expect(parts_card()).toBeNull();
  });
});

describe('parts', () => {
  test('the three kind buttons append their part to the selected beam only', () => {
    const other = { mark: 'B2', parts: [] };
    render(<Stored initial={project([{ mark: 'B1', parts: [] }, other])} />);
    for (const label of ['+ ركيزة', '+ بحر', '+ كابولي']) fireEvent.click(screen.getByRole('button', { name: label }));
    expect(current.beams![0].parts).toEqual([
      { kind: 'Support', length: null },
      { kind: 'Span', length: null },
      { kind: 'Cantilever', length: null },
    ]);
    expect(current.beams![1]).toBe(other);
    const card = parts_card()!;
    fireEvent.click(within(card).getByRole('button', { name: '+ إضافة صف' }));
    expect(current.beams![0].parts![3]).toEqual({ kind: 'Span', length: null });
  });

  test('the kind offers the three kinds and no empty choice; a stored kind outside them stays visible', () => {
    render(<Stored initial={project([{ mark: 'B1', parts: [{ kind: 'Span' }, { kind: 'Beam' }] }])} />);
    const [span, odd] = within(parts_card()!).getAllByLabelText('نوع الصف') as HTMLSelectElement[];
    expect(Array.from(span.options).map((o) => [o.value, o.textContent])).toEqual([
      ['Support', 'ركيزة'],
      ['Span', 'بحر'],
      ['Cantilever', 'كابولي'],
    ]);
    expect(Array.from(odd.options).map((o) => o.value)).toEqual(['Support', 'Span', 'Cantilever', 'Beam']);
    expect(odd.value).toBe('Beam');
    fireEvent.change(odd, { target: { value: 'Cantilever' } });
    expect(current.beams![0].parts).toEqual([{ kind: 'Span' }, { kind: 'Cantilever' }]);
  });
});

test('concrete and steel of a beam row include its parts; its length and ratio are its own', () => {
  const results = {
    beams: [
      {
        beam: { length: 7.5, concrete: 1, steel: 100, ratio: 100, check: '✓ مكتمل', extra_len: [0, 0, 0, 0], stirrup_count: 20 },
        parts: [
          { length: 0.3, concrete: 0.125, steel: 12.5, ratio: 90, check: '✓', extra_len: [1.5, 0, 2.25, 0], stirrup_count: 3 },
          { length: 5, concrete: 0.5, steel: 40, ratio: 80, check: '⚠ حدد الطول', extra_len: [0, 0, 4, 0], stirrup_count: 25 },
        ],
      },
    ],
  } as unknown as CalcResult;
  render(<Stored initial={project([{ mark: 'B1', parts: [{ kind: 'Support' }, { kind: 'Span' }] }])} results={results} />);
  const [beam_row] = beam_rows();
  const cells = Array.from(beam_row.querySelectorAll('.result-cell, .check-cell')).map((c) => c.textContent);
  expect(cells).toEqual(['7.5', '1.625', '152.5', '100', '✓ مكتمل']);
  const part_rows = within(parts_card()!).getAllByRole('row').filter((r) => r.hasAttribute('data-row'));
  const part_cells = part_rows.map((r) => Array.from(r.querySelectorAll('.result-cell, .check-cell')).map((c) => c.textContent));
  expect(part_cells).toEqual([
    ['0.125', '1.5', '2.25', '3', '12.5', '✓'],
    ['0.5', '0', '4', '25', '40', '⚠ حدد الطول'],
  ]);
});
