import { memo } from 'react';
import type { BlockType, ElemGrade, Lists, Project, Settings } from '../model/project';
import { rebuild_floor_data } from '../model/floors';
import type { CoverRef } from '../model/results';
import { NumberInput } from '../shared/NumberInput';
import { format_number, plain_number_text } from '../shared/numbers';
import { useStableActions } from '../shared/use_stable_actions';
import {
  MAX_BLOCK_TYPES, NEW_BLOCK_TYPE, SettingsConstants, blocks_per_m2, shown_setting, stored_setting,
  type SettingRow,
} from './settings_constants';

interface Props {
  project: Project;
  onChange: (project: Project) => void;
  /** The latest review's cover references; none while no review is at hand. */
  refs: CoverRef[] | null;
}

type Change = (settings: Partial<Settings>) => void;

const BLOCK_FAMILIES = ['أسود', 'أبيض'];
const NONE: never[] = [];

/** A drop-down that never drops a stored value: one missing from the choices is offered too. */
function Choice({ value, choices, label, onChange }: { value: string; choices: string[]; label: string; onChange: (v: string) => void }) {
  const shown = choices.includes(value) ? choices : [...choices, value];
  return (
    <select className="field" aria-label={label} value={value} onChange={(e) => onChange(e.target.value)}>
      {shown.map((choice, i) => (
        <option key={i} value={choice}>
          {choice}
        </option>
      ))}
    </select>
  );
}

const number_of = (value: unknown) => (typeof value === 'number' ? value : 0);

function CodeCell({ cover, value }: { cover: CoverRef | undefined; value: number }) {
  if (!cover) return <td />;
  const min = `${plain_number_text(cover.min)} ${cover.unit}`;
  const below = value < cover.min;
  return (
    <td title={`${cover.code_ref} — ${cover.why}`}>
      {below ? <span className="code-below">⚠ أقل من الكود — الحد الأدنى {min}</span> : <span className="code-ok">✓ الحد الأدنى {min}</span>}
      <div className="code-ref">{cover.code_ref}</div>
    </td>
  );
}

interface ConstantRowProps {
  row: SettingRow;
  value: unknown;
  cover?: CoverRef;
  change: Change;
}

// Memoised with a stable change action: a keystroke redraws only its own row.
const ConstantRow = memo(function ConstantRow({ row, value, cover, change }: ConstantRowProps) {
  const below = cover !== undefined && number_of(value) < cover.min;
  return (
    <tr className={below ? 'below-code' : undefined}>
      <td>{row.label}</td>
      <td>
        <NumberInput
          aria-label={row.label}
          value={shown_setting(value, row.pct)}
          onChange={(typed) => change({ [row.key]: stored_setting(typed, row.pct) })}
        />
      </td>
      <td>{row.unit}</td>
      <CodeCell cover={cover} value={number_of(value)} />
    </tr>
  );
});

function Constants({ settings, refs, change }: { settings: Settings; refs: CoverRef[] | null; change: Change }) {
  // The bar follows the latest review; the rows follow what is being typed.
  const any_below = (refs ?? []).some((r) => r.value < r.min);
  return (
    <section className="card">
      <h2>
        الثوابت العامة <span className="card-note">كل الثوابت المستخدمة في المعادلات — أي تعديل ينعكس فوراً على كل الحسابات</span>
      </h2>
      {any_below && (
        <div className="bar bar-warn" role="status">
          بعض الأغطية أقل من الحد الأدنى في ACI 318-19 — الكميات تُحسب بالقيمة المكتوبة، وعمود «حد الكود» للمراجعة فقط.
          القرار حسب مواصفات المشروع.
        </div>
      )}
      <table className="data-table settings-table">
        <thead>
          <tr>
            <th>البيان</th>
            <th style={{ width: 140 }}>القيمة</th>
            <th style={{ width: 90 }}>الوحدة</th>
            <th style={{ width: 300 }}>حد الكود (للمراجعة فقط)</th>
          </tr>
        </thead>
        <tbody>
          {SettingsConstants.map((row) => (
            <ConstantRow
              key={row.key}
              row={row}
              value={settings[row.key]}
              cover={refs?.find((r) => r.field === row.key)}
              change={change}
            />
          ))}
        </tbody>
      </table>
    </section>
  );
}

const RebarTable = memo(function RebarTable({ rebar, change }: { rebar: Settings['rebar']; change: Change }) {
  const set_pair = (i: number, at: 0 | 1, typed: number | null) =>
    change({
      rebar: rebar.map((pair, j) => {
        if (j !== i) return pair;
        const next: [number, number] = [pair[0], pair[1]];
        next[at] = typed ?? 0;
        return next;
      }),
    });
  return (
    <section className="card">
      <h2>
        أوزان حديد التسليح <span className="card-note">الأوزان القياسية (BS 4449 / ASTM)</span>
      </h2>
      <table className="data-table">
        <thead>
          <tr>
            <th>القطر (مم)</th>
            <th>الوزن (كجم/م)</th>
            <th>النظري d²/162</th>
            <th aria-label="إجراءات" />
          </tr>
        </thead>
        <tbody>
          {rebar.map(([dia, weight], i) => (
            <tr key={i}>
              <td>
                <NumberInput aria-label={`القطر ${i + 1}`} value={dia} onChange={(v) => set_pair(i, 0, v)} />
              </td>
              <td>
                <NumberInput aria-label={`الوزن ${i + 1}`} value={weight} onChange={(v) => set_pair(i, 1, v)} />
              </td>
              <td className="num">{format_number((dia * dia) / 162, 3)}</td>
              <td>
                <button
                  type="button"
                  className="btn btn-danger btn-sm"
                  aria-label={`حذف القطر ${i + 1}`}
                  onClick={() => change({ rebar: rebar.filter((_, j) => j !== i) })}
                >
                  ✕
                </button>
              </td>
            </tr>
          ))}
        </tbody>
      </table>
      <button type="button" className="btn btn-ghost btn-sm" onClick={() => change({ rebar: [...rebar, [0, 0]] })}>
        + قطر
      </button>
    </section>
  );
});

const FloorList = memo(function FloorList({ floors, set_floors }: { floors: string[]; set_floors: (floors: string[]) => void }) {
  return (
    <section className="card">
      <h2>
        الأدوار <span className="card-note">تظهر في قوائم الاختيار وجداول الأدوار</span>
      </h2>
      <table className="data-table">
        <tbody>
          {floors.map((name, i) => (
            <tr key={i}>
              <td className="num">{i + 1}</td>
              <td>
                <input
                  className="field"
                  aria-label={`اسم الدور ${i + 1}`}
                  value={name}
                  onChange={(e) => set_floors(floors.map((f, j) => (j === i ? e.target.value : f)))}
                />
              </td>
              <td>
                <button
                  type="button"
                  className="btn btn-danger btn-sm"
                  aria-label={`حذف الدور ${i + 1}`}
                  onClick={() => set_floors(floors.filter((_, j) => j !== i))}
                >
                  ✕
                </button>
              </td>
            </tr>
          ))}
        </tbody>
      </table>
      <button type="button" className="btn btn-ghost btn-sm" onClick={() => set_floors([...floors, 'دور جديد'])}>
        + دور
      </button>
    </section>
  );
});

interface GradeProps {
  rows: ElemGrade[];
  lists: Lists | undefined;
  change: Change;
}

const GradeTable = memo(function GradeTable({ rows, lists, change }: GradeProps) {
  const set_row = (i: number, changed: Partial<ElemGrade>) =>
    change({ elem_grade: rows.map((row, j) => (j === i ? { ...row, ...changed } : row)) });
  return (
    <section className="card">
      <h2>رتبة الخرسانة ونوع الأسمنت لكل عنصر</h2>
      <table className="data-table">
        <thead>
          <tr>
            <th>العنصر</th>
            <th style={{ width: 160 }}>الرتبة</th>
            <th style={{ width: 200 }}>نوع الأسمنت</th>
          </tr>
        </thead>
        <tbody>
          {rows.map((row, i) => (
            <tr key={i}>
              <td>{row.element}</td>
              <td>
                <Choice
                  label={`الرتبة: ${row.element}`}
                  value={row.grade}
                  choices={lists?.grades ?? []}
                  onChange={(grade) => set_row(i, { grade })}
                />
              </td>
              <td>
                <Choice
                  label={`نوع الأسمنت: ${row.element}`}
                  value={row.cement}
                  choices={lists?.cem_types ?? []}
                  onChange={(cement) => set_row(i, { cement })}
                />
              </td>
            </tr>
          ))}
        </tbody>
      </table>
    </section>
  );
});

const BLOCK_NUMBERS: [keyof BlockType, string][] = [
  ['length', 'الطول (م)'],
  ['height', 'الارتفاع (م)'],
  ['thickness', 'السُمك (م)'],
  ['joint_mm', 'العراميس (مم)'],
];
const BLOCK_RATES: [keyof BlockType, string][] = [
  ['cement_bags_per_1000', 'أسمنت كيس / 1000 حبة'],
  ['sand_m3_per_1000', 'رمل م³ / 1000 حبة'],
  ['adhesive_bags_per_m3', 'لاصق كيس / م³'],
];

const BlockTypes = memo(function BlockTypes({ blocks, change }: { blocks: BlockType[]; change: Change }) {
  const set_block = (i: number, changed: Partial<BlockType>) =>
    change({ blocks: blocks.map((b, j) => (j === i ? { ...b, ...changed } : b)) });
  const number_cell = (block: BlockType, i: number, [key, label]: [keyof BlockType, string]) => (
    <td key={key}>
      <NumberInput
        aria-label={`${label}: ${i + 1}`}
        value={block[key] as number}
        onChange={(v) => set_block(i, { [key]: v ?? 0 })}
      />
    </td>
  );
  return (
    <section className="card">
      <h2>
        أنواع الطابوق ومعدلات المواد <span className="card-note">المعدلات قيم افتراضية — راجعها مع مواصفات المورد</span>
      </h2>
      <div className="table-scroll">
        <table className="data-table blocks-table">
          <thead>
            <tr>
              <th>النوع</th>
              <th>العائلة</th>
              {BLOCK_NUMBERS.map(([key, label]) => (
                <th key={key}>{label}</th>
              ))}
              <th>عدد / م²</th>
              {BLOCK_RATES.map(([key, label]) => (
                <th key={key}>{label}</th>
              ))}
              <th aria-label="إجراءات" />
            </tr>
          </thead>
          <tbody>
            {blocks.map((block, i) => (
              <tr key={i}>
                <td>
                  <input
                    className="field"
                    aria-label={`نوع الطابوق ${i + 1}`}
                    value={block.name}
                    onChange={(e) => set_block(i, { name: e.target.value })}
                  />
                </td>
                <td>
                  <Choice
                    label={`العائلة: ${i + 1}`}
                    value={block.family}
                    choices={BLOCK_FAMILIES}
                    onChange={(family) => set_block(i, { family })}
                  />
                </td>
                {BLOCK_NUMBERS.map((column) => number_cell(block, i, column))}
                <td className="num">{format_number(blocks_per_m2(block), 2)}</td>
                {BLOCK_RATES.map((column) => number_cell(block, i, column))}
                <td>
                  <button
                    type="button"
                    className="btn btn-danger btn-sm"
                    aria-label={`حذف نوع الطابوق ${i + 1}`}
                    onClick={() => change({ blocks: blocks.filter((_, j) => j !== i) })}
                  >
                    ✕
                  </button>
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
      {blocks.length < MAX_BLOCK_TYPES && (
        <button
          type="button"
          className="btn btn-ghost btn-sm"
          onClick={() => change({ blocks: [...blocks, { ...NEW_BLOCK_TYPE }] })}
        >
          + نوع طابوق
        </button>
      )}
    </section>
  );
});

/** Step 2: the take-off settings of the open project. */
export function SettingsScreen({ project, onChange, refs }: Props) {
  // Stable actions over the newest project, so the memoised parts redraw only when their own data changes.
  const actions = useStableActions({
    change: (changed: Partial<Settings>) => onChange({ ...project, settings: { ...project.settings, ...changed } }),
    // The floor rows follow the list in the same change, by the rule the core applies on loading.
    set_floors: (floors: string[]) =>
      onChange({
        ...project,
        settings: { ...project.settings, floors },
        info: { ...project.info, floor_data: rebuild_floor_data(floors, project.info.floor_data ?? []) },
      }),
  });
  const settings = project.settings;
  return (
    <div className="settings-screen">
      <Constants settings={settings} refs={refs} change={actions.change} />
      <div className="cards-side">
        <RebarTable rebar={settings.rebar ?? NONE} change={actions.change} />
        <FloorList floors={settings.floors ?? NONE} set_floors={actions.set_floors} />
      </div>
      <GradeTable rows={settings.elem_grade ?? NONE} lists={settings.lists} change={actions.change} />
      <BlockTypes blocks={settings.blocks ?? NONE} change={actions.change} />
    </div>
  );
}
