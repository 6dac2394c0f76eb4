import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { expect, test, vi } from 'vitest';
import type { Project } from '../model/project';
import type { CadExport, CellIssue, ImportInput, ImportRun, RawTable, TableMapping } from '../model/records';
import { install_fake_bridge, type Answer } from '../test_support/fake_bridge';
import { trim_white_space } from '../model/import_profile';
import { APPLY_DONE, ImportScreen, source_line, templates_from_run } from './ImportScreen';
import { table_title } from './import_labels';
import { RUN_DELAY_MS } from './use_import_run';

// Each drawing of a schedule table asks for its title once: the count of draws.
vi.mock('./import_labels', async (original) => {
  const labels = await original<typeof import('./import_labels')>();
  return { ...labels, table_title: vi.fn(labels.table_title) };
});

const PROJECT = {
  info: {},
  settings: { floors: ['الأرضي', 'الأول'], lists: { slab_types: ['سقف مصمت'] }, blocks: [{ name: 'أسود 15' }] },
} as unknown as Project;

const TABLE: RawTable = {
  floor: 'الأول',
  kind: 'COL',
  part: 1,
  cells: [
    ['MARK', 'SIZE', 'MAIN'],
    ['C1', '30x60', '8T16'],
  ],
};

function make_run(over: Partial<ImportRun> = {}): ImportRun {
  return {
    plan: { floors: ['الأرضي'], blockwork: [], openings: [], slabs: [], columns: [], footings: [], beams: [], issues: [] },
    tables: [],
    maps: [],
    cell_issues: [],
    read_errors: [],
    fatal: null,
    errors: 0,
    warnings: 0,
    changes: [],
    ...over,
  };
}

const EXPORT: CadExport = { folder: '/h/ZORV/CAD/برج', project: 'برج', modified: 0, quantities: 'q', tables: 't' };

/** A reply the test settles by hand. */
function deferred<T>() {
  let resolve!: (value: T) => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise<T>((ok, fail) => {
    resolve = ok;
    reject = fail;
  });
  return { promise, resolve, reject };
}

function show(answers: Record<string, Answer>, props: { incoming?: CadExport | null; project?: Project } = {}) {
  const bridge = install_fake_bridge({ import_profiles: () => [], ...answers });
  const onApply = vi.fn();
  const onIncomingTaken = vi.fn();
  const view = render(
    <ImportScreen
      project={props.project ?? PROJECT}
      onApply={onApply}
      incoming={props.incoming ?? null}
      onIncomingTaken={onIncomingTaken}
    />,
  );
  const rerender = (project: Project) =>
    view.rerender(
      <ImportScreen project={project} onApply={onApply} incoming={null} onIncomingTaken={onIncomingTaken} />,
    );
  return { bridge, onApply, onIncomingTaken, rerender };
}

const inputs = (bridge: ReturnType<typeof install_fake_bridge>) =>
  bridge.sent('import_run').map((args) => args.input as ImportInput);

function pick(label: string, name: string, bytes: BlobPart) {
  const file = new File([bytes], name, { type: 'text/csv' });
  fireEvent.change(screen.getByLabelText(label), { target: { files: [file] } });
}

test('an incoming export loads at once, is taken, and runs with its texts', async () => {
  const { bridge, onIncomingTaken } = show({ import_run: () => make_run() }, { incoming: EXPORT });
  expect(onIncomingTaken).toHaveBeenCalledTimes(1);
  expect(screen.getByRole('status').textContent).toBe(source_line('وصل من الأوتوكاد تصدير المشروع', EXPORT));
  await waitFor(() => expect(inputs(bridge)).toHaveLength(1));
  expect(inputs(bridge)[0]).toMatchObject({ quantities: 'q', tables: 't', maps: [], edits: [] });
  expect(await screen.findByText('2. الملخص')).toBeTruthy();
});

test('the files run at once; an edit of the office settings waits for the typing to rest', async () => {
  vi.useFakeTimers();
  try {
    const { bridge } = show({ import_run: () => make_run() }, { incoming: EXPORT });
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(inputs(bridge)).toHaveLength(1);
    fireEvent.click(screen.getByText('إعدادات المكتب'));
    fireEvent.change(screen.getByLabelText('اسم المكتب'), { target: { value: 'م' } });
    await act(() => vi.advanceTimersByTimeAsync(RUN_DELAY_MS - 1));
    fireEvent.change(screen.getByLabelText('اسم المكتب'), { target: { value: 'مك' } });
    await act(() => vi.advanceTimersByTimeAsync(RUN_DELAY_MS - 1));
    expect(inputs(bridge)).toHaveLength(1);
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(inputs(bridge).map((input) => input.profile?.office)).toEqual([expect.anything(), 'مك']);
  } finally {
    vi.useRealTimers();
  }
});

test('a stale reply is dropped, whether it succeeded or failed', async () => {
  const replies = [deferred<ImportRun>(), deferred<ImportRun>()];
  const { bridge } = show({ import_run: () => replies[bridge.sent('import_run').length - 1].promise }, { incoming: EXPORT });
  await waitFor(() => expect(inputs(bridge)).toHaveLength(1));
  pick('quantities.csv', 'q2.csv', 'a,b\n');
  await waitFor(() => expect(inputs(bridge)).toHaveLength(2));
  await act(async () => replies[1].resolve(make_run({ warnings: 7 })));
  await act(async () => replies[0].reject('قديم'));
  expect(screen.getByText(/7 تنبيه/)).toBeTruthy();
  expect(screen.queryByText('قديم')).toBeNull();
});

test("the reply's maps are adopted once and sent back; a new tables file drops maps and edits, a new quantities file does not", async () => {
  const first: TableMapping = { header_row: 0, sub_row: null, roles: ['Mark', 'Size', 'Main'] };
  const second: TableMapping = { header_row: 1, sub_row: null, roles: [] };
  let count = 0;
  const { bridge } = show(
    { import_run: () => make_run({ tables: [TABLE], maps: [++count === 1 ? first : second] }) },
    { incoming: EXPORT },
  );
  await waitFor(() => expect(inputs(bridge).at(-1)?.maps).toEqual([first]));
  // One edit per cell: the later text stands (the test's runs keep showing C1).
  for (const text of ['C2', 'C3']) {
    fireEvent.click(await screen.findByText('C1'));
    const field = screen.getByDisplayValue('C1');
    fireEvent.change(field, { target: { value: text } });
    fireEvent.keyDown(field, { key: 'Enter' });
    await waitFor(() => expect(inputs(bridge).at(-1)?.edits?.at(-1)).toEqual([0, 1, 0, text]));
  }
  expect(inputs(bridge).at(-1)?.edits).toEqual([[0, 1, 0, 'C3']]);
  expect(inputs(bridge).at(-1)?.maps).toEqual([first]);

  pick('quantities.csv', 'q.csv', 'x\n');
  await waitFor(() => expect(inputs(bridge).at(-1)?.quantities).toBe('x\n'));
  expect(inputs(bridge).at(-1)).toMatchObject({ maps: [first], edits: [[0, 1, 0, 'C3']] });

  pick('tables_raw.csv', 't.csv', 'y\n');
  await waitFor(() => expect(inputs(bridge).at(-1)?.tables).toBe('y\n'));
  expect(inputs(bridge).at(-1)).toMatchObject({ maps: [], edits: [] });
});

test('a role chosen while the screen has no maps starts from the run on screen, padded with Ignore', async () => {
  const other: RawTable = { ...TABLE, kind: 'ODD', cells: [['a', 'b']] };
  const mapping: TableMapping = { header_row: 0, sub_row: null, roles: ['Mark'] };
  const { bridge } = show({ import_run: () => make_run({ tables: [TABLE, other], maps: [mapping, mapping] }) }, {
    incoming: EXPORT,
  });
  await waitFor(() => expect(inputs(bridge).at(-1)?.maps).toHaveLength(2));
  // A table of another kind is titled by its kind and offers only Ignore.
  expect(screen.getByText(/ODD/)).toBeTruthy();
  const odd_roles = screen.getAllByLabelText('عمود 2')[1] as HTMLSelectElement;
  expect([...odd_roles.options].map((o) => o.value)).toEqual(['Ignore']);
  fireEvent.change(screen.getAllByLabelText('عمود 3')[0], { target: { value: 'Main' } });
  await waitFor(() =>
    expect(inputs(bridge).at(-1)?.maps).toEqual([{ header_row: 0, sub_row: null, roles: ['Mark', 'Ignore', 'Main'] }, mapping]),
  );
  fireEvent.change(screen.getAllByLabelText('صف عناوين فرعي')[0], { target: { value: '1' } });
  await waitFor(() => expect(inputs(bridge).at(-1)?.maps?.[0].sub_row).toBe(1));
  fireEvent.change(screen.getAllByLabelText('صف العناوين')[0], { target: { value: '1' } });
  await waitFor(() => expect(inputs(bridge).at(-1)?.maps?.[0]).toMatchObject({ header_row: 1, sub_row: null }));
});

test('Escape ends a cell edit without handing it up', async () => {
  const { bridge } = show({ import_run: () => make_run({ tables: [TABLE], maps: [] }) }, { incoming: EXPORT });
  fireEvent.click(await screen.findByText('30x60'));
  const field = screen.getByDisplayValue('30x60');
  fireEvent.change(field, { target: { value: '40x60' } });
  fireEvent.keyDown(field, { key: 'Escape' });
  expect(screen.getByText('30x60')).toBeTruthy();
  await new Promise((done) => setTimeout(done, 350));
  expect(inputs(bridge).every((input) => input.edits?.length === 0)).toBe(true);
});

test('a file that is not UTF-8 is refused and nothing changes', async () => {
  const { bridge } = show({ import_run: () => make_run() });
  pick('quantities.csv', 'رسمة.csv', new Uint8Array([0x61, 0xff, 0x62]));
  expect((await screen.findByRole('alert')).textContent).toBe(
    'تعذّر قراءة رسمة.csv: stream did not contain valid UTF-8',
  );
  expect(screen.getByText('الأطوال والمساحات والأعداد')).toBeTruthy();
  await new Promise((done) => setTimeout(done, 350));
  expect(bridge.sent('import_run')).toHaveLength(0);
});

test('with no export yet the line names the CAD folder the core answers', async () => {
  show({ latest_cad_export: () => null, cad_dir: () => '/home/u/ZORV/CAD' });
  fireEvent.click(screen.getByText('جلب آخر تصدير من الأوتوكاد'));
  expect((await screen.findByRole('status')).textContent).toBe(
    'لا يوجد تصدير بعد في /home/u/ZORV/CAD — نفّذ KXEXPORT في الأوتوكاد أولاً.',
  );
});

test('errors ask first; a fatal run cannot be applied', async () => {
  let run = make_run({ errors: 2 });
  const { bridge, onApply } = show({ import_run: () => run, import_apply: () => PROJECT }, { incoming: EXPORT });
  const button = (await screen.findByText('إضافة إلى المشروع')) as HTMLButtonElement;
  await waitFor(() => expect(button.disabled).toBe(false));
  fireEvent.click(button);
  expect(screen.getByText('يوجد 2 خطأ. ستُضاف الصفوف وتظهر عليها علامة ⚠ في الشيتات لتكملها يدوياً.')).toBeTruthy();
  fireEvent.click(screen.getByText('إضافة رغم ذلك'));
  await waitFor(() => expect(onApply).toHaveBeenCalledWith(PROJECT));
  expect(screen.getByText(`✓ ${APPLY_DONE}`)).toBeTruthy();

  run = make_run({ fatal: 'quantities.csv: الملف فارغ' });
  pick('quantities.csv', 'q.csv', '\ufeff');
  expect(await screen.findByText('quantities.csv: الملف فارغ')).toBeTruthy();
  expect((screen.getByText('إضافة إلى المشروع') as HTMLButtonElement).disabled).toBe(true);
  expect(bridge.sent('import_apply')).toHaveLength(1);
});

test('an apply whose project was edited meanwhile is applied again to the current project', async () => {
  const replies = [deferred<Project>(), deferred<Project>()];
  const { bridge, onApply, rerender } = show(
    { import_run: () => make_run(), import_apply: () => replies[bridge.sent('import_apply').length - 1].promise },
    { incoming: EXPORT },
  );
  const button = (await screen.findByText('إضافة إلى المشروع')) as HTMLButtonElement;
  await waitFor(() => expect(button.disabled).toBe(false));
  fireEvent.click(button);
  expect(button.disabled).toBe(true);
  const edited = { ...PROJECT, info: { name: 'edited' } } as unknown as Project;
  rerender(edited);
  const stale = { stale: true } as unknown as Project;
  const fresh = { fresh: true } as unknown as Project;
  await act(async () => replies[0].resolve(stale));
  await waitFor(() => expect(bridge.sent('import_apply')).toHaveLength(2));
  expect(bridge.sent('import_apply')[1].project).toBe(edited);
  await act(async () => replies[1].resolve(fresh));
  await waitFor(() => expect(onApply).toHaveBeenCalledTimes(1));
  expect(onApply).toHaveBeenCalledWith(fresh);
});

test('the apply button waits for a newer run than the one shown', async () => {
  const later = deferred<ImportRun>();
  const { bridge } = show(
    { import_run: () => (bridge.sent('import_run').length === 1 ? make_run() : later.promise) },
    { incoming: EXPORT },
  );
  const button = (await screen.findByText('إضافة إلى المشروع')) as HTMLButtonElement;
  await waitFor(() => expect(button.disabled).toBe(false));
  pick('quantities.csv', 'q.csv', 'z\n');
  await waitFor(() => expect(button.disabled).toBe(true));
  await act(async () => later.resolve(make_run({ errors: 1 })));
  await waitFor(() => expect(button.disabled).toBe(false));
});

test('templates come from the header row, or the sub-header where it has text', () => {
  const table: RawTable = { ...TABLE, cells: [['title', '', ''], ['MARK', 'BARS', ' '], ['', ' TOP ', ''], ['C1', '4T16', '']] };
  const run = make_run({ tables: [table] });
  const kept = { kind: 'FOOTING', roles: [['F', 'Mark']] as [string, string][] };
  expect(
    templates_from_run(run, [{ header_row: 1, sub_row: 2, roles: ['Mark', 'Top'] }], [{ kind: 'COL', roles: [] }, kept]),
  ).toEqual([kept, { kind: 'COL', roles: [['MARK', 'Mark'], ['TOP', 'Top']] }]);
  expect(templates_from_run(run, [], [])).toEqual([{ kind: 'COL', roles: [['title', 'Ignore']] }]);
});

test('office names are trimmed of White_Space: U+0085 and U+00A0 go, U+FEFF and U+200B stay', () => {
  expect(trim_white_space('\u0085\u00a0 مكتب\u3000')).toBe('مكتب');
  expect(trim_white_space('\ufeffمكتب\u200b')).toBe('\ufeffمكتب\u200b');
});

test('saving the office template sends the profile and the templates, and a chosen one comes back whole', async () => {
  const saved = [{ profile: { office: 'مكتب', slab_t: 0.25 }, templates: [{ kind: 'COL', roles: [] }] }];
  const { bridge } = show({ import_run: () => make_run(), import_profile_save: () => saved });
  fireEvent.click(screen.getByText('إعدادات المكتب'));
  fireEvent.change(screen.getByLabelText('اسم المكتب'), { target: { value: 'مكتب' } });
  fireEvent.click(screen.getByText('حفظ قالب المكتب'));
  expect(await screen.findByText('✓ تم حفظ قالب «مكتب»')).toBeTruthy();
  const sent = bridge.sent('import_profile_save')[0].saved as { profile: { floor_map: unknown[] } };
  expect(sent.profile.floor_map).toHaveLength(8);
  fireEvent.change(screen.getByLabelText('اسم المكتب'), { target: { value: 'آخر' } });
  fireEvent.change(screen.getByLabelText('قالب المكتب'), { target: { value: 'مكتب' } });
  expect((screen.getByLabelText('اسم المكتب') as HTMLInputElement).value).toBe('مكتب');
  // Keys the saved profile lacks come from the page's default.
  expect((screen.getAllByLabelText('الاسم في الرسمة') as HTMLInputElement[]).map((i) => i.value)[0]).toBe('FOUNDATION');
});

test('a table is drawn again only when it changed: not for a key in the office name, an equal reply or an edit of another table', async () => {
  const footing: RawTable = { floor: 'الأرضي', kind: 'FOOTING', part: 1, cells: [['MARK', 'SIZE'], ['F1', '100x100']] };
  const mapping: TableMapping = { header_row: 0, sub_row: null, roles: ['Mark', 'Size'] };
  // Each reply is a new copy, as parsed from the core's text, with the edits
  // in its cells; the edit mends the footing's issue.
  const answer = (args: Record<string, unknown>) => {
    const { edits = [] } = args.input as ImportInput;
    const edited = (t: number, r: number, c: number, text: string) =>
      edits.find(([et, er, ec]) => et === t && er === r && ec === c)?.[3] ?? text;
    const tables = [TABLE, footing].map((table, t) => ({
      ...table,
      cells: table.cells.map((row, r) => row.map((text, c) => edited(t, r, c, text))),
    }));
    const cell_issues: CellIssue[] = [{ table: 0, row: 1, col: 2, sev: 'Warn', message: 'تسليح' }];
    if (edits.length === 0) cell_issues.push({ table: 1, row: 1, col: 1, sev: 'Error', message: 'مقاس' });
    return structuredClone(make_run({ tables, maps: [mapping, mapping], cell_issues }));
  };
  const { bridge } = show({ import_run: answer }, { incoming: EXPORT });
  const button = (await screen.findByText('إضافة إلى المشروع')) as HTMLButtonElement;
  // The adopted maps make a second run; its equal reply is the settled state.
  await waitFor(() => expect(inputs(bridge)).toHaveLength(2));
  await waitFor(() => expect(button.disabled).toBe(false));
  const drawn = vi.mocked(table_title);
  drawn.mockClear();

  fireEvent.click(screen.getByText('إعدادات المكتب'));
  fireEvent.change(screen.getByLabelText('اسم المكتب'), { target: { value: 'م' } });
  await waitFor(() => expect(inputs(bridge)).toHaveLength(3));
  await waitFor(() => expect(button.disabled).toBe(false));
  expect(drawn).not.toHaveBeenCalled();

  fireEvent.click(screen.getByText('100x100'));
  const field = screen.getByDisplayValue('100x100');
  fireEvent.change(field, { target: { value: '120x120' } });
  fireEvent.keyDown(field, { key: 'Enter' });
  expect(await screen.findByText('120x120')).toBeTruthy();
  await waitFor(() => expect(button.disabled).toBe(false));
  expect(drawn.mock.calls).toEqual([['FOOTING']]);
});
