import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { import_profile, trim_white_space } from '../model/import_profile';
import type { Project } from '../model/project';
import type {
  CadExport, CellEdit, CellIssue, ImportInput, ImportRun, Profile, SavedProfile, TableMapping, TableTemplate, TextPair,
} from '../model/records';
import {
  cad_dir, import_apply, import_profile_save, import_profiles, latest_cad_export, lisp_tool_dir, open_cad_dir,
  open_path,
} from '../native/commands';
import { error_text } from '../native/error_text';
import { format_timestamp } from '../native/time_texts';
import { ConfirmDialog } from '../shared/ConfirmDialog';
import { MessageBars } from '../shared/MessageBars';
import { NumberInput } from '../shared/NumberInput';
import { useKeptEqual } from '../shared/use_kept_equal';
import { useLatest } from '../shared/use_latest';
import { ImportChanges } from './ImportChanges';
import { ImportSummary } from './ImportSummary';
import { ImportTableView } from './ImportTableView';
import { PairTable } from './PairTable';
import { read_text_file } from './read_text_file';
import { useImportRun } from './use_import_run';
import './import.css';

interface Props {
  project: Project;
  /** Replaces the open project with the applied one and marks it changed. */
  onApply: (project: Project) => void;
  /** An export handed over by the CAD tool, loaded as soon as it arrives. */
  incoming: CadExport | null;
  onIncomingTaken: () => void;
}

interface CsvFile {
  name: string;
  text: string;
}

const NO_MAPPING: TableMapping = { header_row: 0, sub_row: null, roles: [] };
const NO_ISSUES: CellIssue[] = [];

export const APPLY_DONE = 'تمت إضافة الكميات إلى المشروع — راجع الشيتات ثم اضغط «حفظ».';
export const NO_LISP_TOOL = 'ملف kx.lsp غير موجود في مجلد البرنامج — أعد التثبيت.';

/** "DD/MM/YYYY, HH:MM" in local time. */
const export_time = (seconds: number) => format_timestamp(seconds).replace(' ', ', ');

export function source_line(lead: string, export_: CadExport): string {
  return (
    `✓ ${lead} «${export_.project}» — ${export_time(export_.modified)}` +
    (export_.tables === null ? ' (بدون جداول)' : '') +
    ' — راجع «ما الذي سيتغير» ثم «إضافة إلى المشروع»'
  );
}

/**
 * The templates of the tables on screen: one [header text, role] pair per
 * header cell (the sub-header's text where it has one), blank texts dropped;
 * the kept templates are those of kinds the run has no table of.
 */
export function templates_from_run(run: ImportRun | null, maps: TableMapping[], old: TableTemplate[]): TableTemplate[] {
  const made = (run?.tables ?? []).map((table, i): TableTemplate => {
    const mapping = maps[i];
    const header = table.cells[mapping?.header_row ?? 0] ?? [];
    const sub = mapping?.sub_row != null ? (table.cells[mapping.sub_row] ?? []) : [];
    const roles = header
      .map((text, col): TextPair => {
        const sub_text = trim_white_space(sub[col] ?? '');
        return [sub_text !== '' ? sub_text : text, mapping?.roles[col] ?? 'Ignore'];
      })
      .filter(([text]) => trim_white_space(text) !== '');
    return { kind: table.kind, roles };
  });
  const kinds = new Set(made.map((t) => t.kind));
  return [...old.filter((t) => !kinds.has(t.kind)), ...made];
}

/** A file picker for one of the two CSV files; it is reset after each pick, so the same file can be picked again. */
function FileBox({ name, file, empty, onPick }: { name: string; file: CsvFile | null; empty: string; onPick: (file: File | undefined) => void }) {
  // The browser's own file control is hidden: its button and "no file" line
  // are worded in the system's language, not the program's. The box is its
  // label, so a click anywhere on it opens the file dialog as the control would.
  return (
    <label className="file-box">
      <b>{name}</b>
      <span className="muted">{file?.name ?? empty}</span>
      <span className="btn btn-ghost btn-sm file-choose">اختيار ملف…</span>
      <input
        type="file"
        className="file-input"
        accept=".csv,text/csv"
        aria-label={name}
        onChange={(e) => {
          onPick(e.target.files?.[0]);
          e.target.value = '';
        }}
      />
    </label>
  );
}

/** Brings a CAD export's two CSV files into the open project: map, preview, apply. */
export function ImportScreen({ project, onApply, incoming, onIncomingTaken }: Props) {
  const [quantities, set_quantities] = useState<CsvFile | null>(null);
  const [tables, set_tables] = useState<CsvFile | null>(null);
  const [profile, set_profile] = useState<Profile>(() => import_profile());
  const [templates, set_templates] = useState<TableTemplate[]>([]);
  const [maps, set_maps] = useState<TableMapping[]>([]);
  const [edits, set_edits] = useState<CellEdit[]>([]);
  const [saved, set_saved] = useState<SavedProfile[]>([]);
  const [error, set_error] = useState('');
  const [done, set_done] = useState('');
  const [source, set_source] = useState('');
  const [settings_shown, set_settings_shown] = useState(false);
  const [confirm, set_confirm] = useState(false);
  const [applying, set_applying] = useState(false);

  const input = useMemo<ImportInput | null>(
    () =>
      quantities || tables
        ? { quantities: quantities?.text ?? '', tables: tables?.text ?? '', profile, templates, maps, edits }
        : null,
    [quantities, tables, profile, templates, maps, edits],
  );
  const { run, pending } = useImportRun(project, input, {
    taken: (reply) => {
      set_error('');
      set_maps((own) => (own.length === 0 && reply.maps.length > 0 ? reply.maps : own));
    },
    show_error: set_error,
  });
  const run_now = useLatest(run);
  const project_now = useLatest(project);
  const alive = useRef(true);
  useEffect(
    () => () => {
      alive.current = false;
    },
    [],
  );

  useEffect(() => {
    import_profiles().then(set_saved, () => {});
  }, []);

  const load_export = useCallback((lead: string, export_: CadExport) => {
    set_quantities({ name: `${export_.project} / quantities.csv`, text: export_.quantities });
    set_tables(export_.tables === null ? null : { name: `${export_.project} / tables_raw.csv`, text: export_.tables });
    set_maps([]);
    set_edits([]);
    set_source(source_line(lead, export_));
  }, []);

  const taken_now = useLatest(onIncomingTaken);
  useEffect(() => {
    if (!incoming) return;
    load_export('وصل من الأوتوكاد تصدير المشروع', incoming);
    taken_now.current();
  }, [incoming, load_export, taken_now]);

  async function fetch_newest() {
    try {
      const newest = await latest_cad_export();
      if (newest) {
        load_export('تم جلب تصدير المشروع', newest);
        return;
      }
      const folder = await cad_dir().catch(() => null);
      set_source(`لا يوجد تصدير بعد في ${folder ?? 'ZORV/CAD'} — نفّذ KXEXPORT في الأوتوكاد أولاً.`);
    } catch (e) {
      set_source(error_text(e));
    }
  }

  async function pick(file: File | undefined, kind: 'quantities' | 'tables') {
    if (!file) return;
    try {
      const picked = { name: file.name, text: await read_text_file(file) };
      if (kind === 'quantities') {
        set_quantities(picked);
      } else {
        set_tables(picked);
        set_maps([]);
        set_edits([]);
      }
    } catch (e) {
      set_error(error_text(e));
    }
  }

  function choose_template(office: string) {
    const chosen = saved.find((s) => s.profile.office === office);
    if (!chosen) return;
    set_profile(import_profile(chosen.profile));
    set_templates(chosen.templates);
    set_maps([]);
  }

  async function save_template() {
    set_error('');
    set_done('');
    const next = templates_from_run(run, maps, templates);
    try {
      set_saved(await import_profile_save({ profile, templates: next }));
      set_templates(next);
      set_done(`تم حفظ قالب «${profile.office}»`);
    } catch (e) {
      set_error(error_text(e));
    }
  }

  // The import is applied to the project it was sent with; when the project
  // changed meanwhile (an edit in a sheet, a recalculation), it is applied
  // again to the current one, so no edit is overwritten by an older copy.
  async function apply() {
    set_confirm(false);
    set_error('');
    const sent_input = input;
    if (!sent_input) return;
    set_applying(true);
    try {
      let sent = project_now.current;
      let applied = await import_apply(sent, sent_input);
      while (alive.current && project_now.current !== sent) {
        sent = project_now.current;
        applied = await import_apply(sent, sent_input);
      }
      if (!alive.current) return;
      onApply(applied);
      set_done(APPLY_DONE);
    } catch (e) {
      if (alive.current) set_error(error_text(e));
    } finally {
      if (alive.current) set_applying(false);
    }
  }

  const on_map = useCallback(
    (i: number, mapping: TableMapping) =>
      set_maps((own) => {
        const next = [...(own.length > 0 ? own : (run_now.current?.maps ?? []))];
        next[i] = mapping;
        return next;
      }),
    [run_now],
  );
  const on_edit = useCallback(
    (i: number, r: number, c: number, text: string) =>
      set_edits((old) => [...old.filter(([t, row, col]) => !(t === i && row === r && col === c)), [i, r, c, text]]),
    [],
  );

  const set_field = <K extends keyof Profile>(key: K, value: Profile[K]) => set_profile((p) => ({ ...p, [key]: value }));
  const block_names = (project.settings?.blocks ?? []).map((b) => b.name);
  const floors = project.settings?.floors ?? [];
  const slab_types = project.settings?.lists?.slab_types ?? [];
  const select = (value: string, choices: string[], label: string, key: 'door_block' | 'window_block' | 'slab_kind') => (
    <label className="field-label">
      {label}
      <select className="field" value={value} onChange={(e) => set_field(key, e.target.value)}>
        {(choices.includes(value) ? choices : [value, ...choices]).map((c) => (
          <option key={c} value={c}>
            {c}
          </option>
        ))}
      </select>
    </label>
  );

  // The tables are memoised: an edit of the office settings, or a run that
  // changed one table, must not redraw the other ~200, so each table's issues
  // stay the same array while they are equal.
  const cell_issues = run?.cell_issues;
  const issues_by_table = useKeptEqual(
    useMemo(() => {
      const by_table: CellIssue[][] = [];
      for (const issue of cell_issues ?? []) (by_table[issue.table] ??= []).push(issue);
      return by_table;
    }, [cell_issues]),
  );
  const table_count = run?.tables.length ?? 0;
  const stray_issues = run?.cell_issues.filter((i) => i.table >= table_count) ?? [];
  const apply_blocked = !run || run.fatal !== null || applying || pending;

  return (
    <div className="import-screen">
      <MessageBars error={error} message={done} />
      <section className="card">
        <h2>
          1. الملفات <span className="card-note">من أمر KXEXPORT في الأوتوكاد</span>
        </h2>
        <p className="muted">
          أداة الأوتوكاد{' '}
          <b dir="ltr">kx.lsp</b> (الأوامر KXSETUP و KXMOVE و KXEXPORT) مثبّتة مع البرنامج.{' '}
          <button
            type="button"
            className="btn btn-sm"
            onClick={() =>
              void lisp_tool_dir().then(
                (dir) => (dir === null ? set_error(NO_LISP_TOOL) : open_path(dir)),
                () => {},
              )
            }
          >
            فتح مجلد الأداة
          </button>
        </p>
        <div className="button-row">
          <button type="button" className="btn btn-primary" onClick={() => void fetch_newest()}>
            جلب آخر تصدير من الأوتوكاد
          </button>
          <button
            type="button"
            className="btn btn-sm"
            onClick={() => void open_cad_dir().catch((e: unknown) => set_source(error_text(e)))}
          >
            فتح مجلد التصدير
          </button>
          <span className="muted">أو اختر الملفين يدوياً:</span>
        </div>
        {source && (
          <div className={source.startsWith('✓') ? 'bar bar-ok' : 'bar bar-warn'} role="status">
            {source}
          </div>
        )}
        <div className="import-boxes">
          <FileBox
            name="quantities.csv"
            file={quantities}
            empty="الأطوال والمساحات والأعداد"
            onPick={(file) => void pick(file, 'quantities')}
          />
          <FileBox
            name="tables_raw.csv"
            file={tables}
            empty="جداول الأعمدة والقواعد والكمرات"
            onPick={(file) => void pick(file, 'tables')}
          />
          <div className="office-box">
            <label className="field-label">
              قالب المكتب
              <select className="field" value="" onChange={(e) => choose_template(e.target.value)}>
                <option value="">{profile.office ? `الحالي: ${profile.office}` : '— اختر قالباً محفوظاً —'}</option>
                {saved.map((s, i) => (
                  <option key={i} value={s.profile.office}>
                    {s.profile.office}
                  </option>
                ))}
              </select>
            </label>
            <button type="button" className="btn btn-sm" onClick={() => set_settings_shown((shown) => !shown)}>
              {settings_shown ? 'إخفاء الإعدادات' : 'إعدادات المكتب'}
            </button>
          </div>
        </div>
      </section>
      {settings_shown && (
        <section className="card">
          <h2>
            إعدادات المكتب <span className="card-note">تُحفظ باسم المكتب وتُستخدم في كل استيراد لاحق</span>
          </h2>
          <div className="form-grid">
            <label className="field-label">
              اسم المكتب
              <input className="field" value={profile.office} onChange={(e) => set_field('office', e.target.value)} />
            </label>
            {select(profile.door_block, block_names, 'جدار الأبواب (افتراضي)', 'door_block')}
            {select(profile.window_block, block_names, 'جدار الشبابيك (افتراضي)', 'window_block')}
            {select(profile.slab_kind, slab_types, 'نوع البلاطات المستوردة', 'slab_kind')}
            <label className="field-label">
              سُمك البلاطة (م)
              <NumberInput value={profile.slab_t} onChange={(v) => set_field('slab_t', v ?? 0)} />
            </label>
          </div>
          <div className="import-pairs">
            <PairTable
              title="أسماء الأدوار في الرسمة ← أدوار المشروع"
              left="الاسم في الرسمة"
              right="الدور"
              choices={floors}
              pairs={profile.floor_map}
              onChange={(pairs) => set_field('floor_map', pairs)}
            />
            <PairTable
              title="أكواد الحوائط ← أنواع الطابوق"
              left="الكود (EXT_25 …)"
              right="نوع الطابوق"
              choices={block_names}
              pairs={profile.wall_types}
              onChange={(pairs) => set_field('wall_types', pairs)}
            />
          </div>
          <button type="button" className="btn btn-primary" onClick={() => void save_template()}>
            حفظ قالب المكتب
          </button>
        </section>
      )}
      {run?.fatal && (
        <div className="bar bar-error" role="alert">
          {run.fatal}
        </div>
      )}
      {run && <ImportSummary run={run} />}
      {run && run.tables.length > 0 && (
        <section className="card">
          <h2>
            3. ربط أعمدة الجداول ومراجعتها{' '}
            <span className="card-note">اختر معنى كل عمود. الخلية الحمراء غير مفهومة — اضغطها وصحّح النص</span>
          </h2>
          {run.tables.map((table, i) => (
            <ImportTableView
              key={i}
              index={i}
              table={table}
              mapping={maps[i] ?? run.maps[i] ?? NO_MAPPING}
              issues={issues_by_table[i] ?? NO_ISSUES}
              onMap={on_map}
              onEdit={on_edit}
            />
          ))}
          {stray_issues.length > 0 && (
            <ul className="sev-error">
              {stray_issues.map((issue, k) => (
                <li key={k}>{issue.message}</li>
              ))}
            </ul>
          )}
        </section>
      )}
      {run && (
        <section className="card">
          <h2>
            4. الإضافة إلى المشروع <span className="card-note">راجع ما الذي سيتغير قبل الإضافة</span>
          </h2>
          <ImportChanges changes={run.changes} />
          <p className="hint">
            صفوف الأدوار المستوردة سابقاً من الأوتوكاد تُستبدل بالجديدة، فلا تتكرر الكميات. الصفوف التي أدخلتها يدوياً لا
            تتأثر.
          </p>
          <button
            type="button"
            className="btn btn-red"
            disabled={apply_blocked}
            onClick={() => (run.errors > 0 ? set_confirm(true) : void apply())}
          >
            إضافة إلى المشروع
          </button>
        </section>
      )}
      {confirm && run && (
        <ConfirmDialog
          title="توجد أخطاء لم تُصحَّح"
          text={`يوجد ${run.errors} خطأ. ستُضاف الصفوف وتظهر عليها علامة ⚠ في الشيتات لتكملها يدوياً.`}
          ok="إضافة رغم ذلك"
          danger
          onOk={() => void apply()}
          onCancel={() => set_confirm(false)}
        />
      )}
    </div>
  );
}
