// The root around the review, pricing and export screens: go-to-row, the
// Excel and PDF flows and the report drawn while the frame stays mounted.
import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { describe, expect, test, vi } from 'vitest';
import type { Review } from '../model/results';
import { calc_fixture, project_fixture, section } from '../test_support/calc_fixture';
import { start_app } from '../test_support/start_app';
import type { Answer } from '../test_support/fake_bridge';
import { WAIT_FOR_RESULTS } from '../export/use_export_flows';
import type { ScreenKey } from '../model/screen_key';

const hosted: { screen: ScreenKey; focus: unknown }[] = [];
vi.mock('./ScreenHost', async (original) => {
  const real = await original<typeof import('./ScreenHost')>();
  return {
    ...real,
    ScreenHost: (props: Parameters<typeof real.ScreenHost>[0]) => {
      hosted.push({ screen: props.screen, focus: props.ctx.focus });
      return real.ScreenHost(props);
    },
  };
});

const ENGINEER = { id: 2, username: 'eng', display_name: 'م. سارة', role: 'engineer' };
const REVIEW: Review = {
  code: 'ACI 318-19', fy: 420, refs: [], errors: 0, warnings: 1, info: 0,
  findings: [{ level: 'warn', sheet: 'footings', rows: [0, 3], message: 'غطاء القاعدة أقل من الحد', code_ref: '§20.5.1.3' }],
};
const RESULTS = calc_fixture({
  pricing: {
    sections: [section(1, 'أعمال الحفر', 1, [{ key: 'q:1.1', code: '1.1', desc: 'حفر', unit: 'م3', qty: 10, price: null, total: null }])],
    part1_total: null, part2_total: null, notes: [],
  },
});

const click = (name: string) => fireEvent.click(screen.getByRole('button', { name }));

/** Signs in with a project document waiting, so the frame opens on that project. */
async function open_project(answers: Record<string, Answer> = {}) {
  let waiting: string | null = '/home/u/villa.zvproj';
  const started = await start_app({
    auth_state: () => ({ needs_admin: false, user: ENGINEER }),
    take_open_file: () => {
      const path = waiting;
      waiting = null;
      return path;
    },
    open_project_file: () => 7,
    load_project: () => project_fixture(),
    calculate: () => RESULTS,
    review: () => REVIEW,
    ...answers,
  });
  await screen.findByRole('heading', { level: 1, name: 'لوحة المشروع' });
  await act(async () => {
    await vi.advanceTimersByTimeAsync(250);
  });
  return started.bridge!;
}

/** A sidebar entry: a leaf of an open step group, or a step of one leaf. */
const nav = (name: RegExp) => fireEvent.click(within(document.querySelector('aside')!).getByRole('button', { name }));

describe('go to row', () => {
  test('the review opens the finding\'s sheet with its first row in focus, scrolled to the top', async () => {
    await open_project();
    nav(/المراجعة الهندسية/);
    vi.mocked(window.scrollTo).mockClear();
    click('الذهاب للصف 1');
    expect(screen.getByRole('heading', { level: 1, name: 'القواعد' })).toBeTruthy();
    expect(hosted.at(-1)).toEqual({ screen: 'footings', focus: { screen: 'footings', row: 0 } });
    expect(window.scrollTo).toHaveBeenCalledWith({ top: 0 });

    // a move through the navigation drops the focus
    nav(/الأعمدة/);
    expect(hosted.at(-1)).toEqual({ screen: 'columns', focus: null });
  });
});

describe('exports', () => {
  test('Excel: a path shows the export bar whose button opens it; a cancel shows nothing', async () => {
    let answer: string | null = null;
    const bridge = await open_project({ export_excel: () => answer, open_path: () => null });
    click('تصدير Excel');
    await act(async () => {});
    expect(screen.queryByText(/تم التصدير/)).toBeNull();
    answer = '/home/u/Documents/فيلا - ZORV.xlsx';
    click('تصدير Excel');
    const bar = await screen.findByText(/✓ تم التصدير:/);
    fireEvent.click(within(bar).getByRole('button', { name: 'فتح الملف' }));
    await waitFor(() => expect(bridge.sent('open_path')).toEqual([{ path: answer }]));
    expect(bridge.sent('export_excel')).toHaveLength(2);
  });

  test('PDF right after an edit: the dialog first, then the wait text, and nothing printed', async () => {
    const bridge = await open_project({ pick_pdf_path: () => '/home/u/r.pdf', print_pdf: () => null });
    nav(/التسعير/);
    fireEvent.change(screen.getByLabelText('سعر الوحدة 1.1'), { target: { value: '3' } });
    click('تصدير PDF');
    expect((await screen.findByRole('alert')).textContent).toBe(WAIT_FOR_RESULTS);
    expect(bridge.sent('pick_pdf_path')).toEqual([{ name: 'فيلا الاختبار' }]);
    expect(bridge.sent('print_pdf')).toEqual([]);
  });

  test('PDF: the frame is hidden, not unmounted, while the report prints, and comes back on its screen', async () => {
    let refuse: (text: string) => void = () => {};
    const bridge = await open_project({
      pick_pdf_path: () => '/home/u/r.pdf',
      print_pdf: () => new Promise((_, reject) => (refuse = reject)),
    });
    nav(/التسعير/);
    const price = screen.getByLabelText('سعر الوحدة 1.1') as HTMLInputElement;
    fireEvent.change(price, { target: { value: '3.' } });
    await act(async () => {
      await vi.advanceTimersByTimeAsync(250);
    });
    click('تصدير PDF');
    await waitFor(() => expect(bridge.sent('print_pdf')).toEqual([{ path: '/home/u/r.pdf' }]));
    const frame = document.querySelector('.frame') as HTMLElement;
    expect(frame.style.display).toBe('none');
    expect(document.querySelector('.print-host .r-sheet')).toBeTruthy();
    // the half-typed text survives: the screen was never unmounted
    expect(price.isConnected).toBe(true);

    await act(async () => refuse('printing needs the program\'s window'));
    expect(frame.style.display).toBe('');
    expect(document.querySelector('.print-host')).toBeNull();
    expect(screen.getByRole('alert').textContent).toBe('printing needs the program\'s window');
    expect(price.value).toBe('3.');
    expect(screen.getByText('● تغييرات غير محفوظة')).toBeTruthy();
  });

  test('PDF: a printed report shows its path in the export bar', async () => {
    await open_project({ pick_pdf_path: () => '/home/u/r.pdf', print_pdf: () => null });
    click('تصدير PDF');
    expect(await screen.findByText('/home/u/r.pdf')).toBeTruthy();
    expect(document.querySelector('.print-host')).toBeNull();
  });
});
