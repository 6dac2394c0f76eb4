import type { BackfillFlag } from '../model/backfill_defaults';
import type { Backfill, ManualAdjust, Project } from '../model/project';
import type { CalcResult } from '../model/results';
import { NumberInput } from '../shared/NumberInput';
import { format_number } from '../shared/numbers';
import { BackfillDeductions, backfill_flag } from './backfill';
import { list_of } from './columns';
import { append_row, delete_row, edit_row } from './grid_model';
import { row_keys } from './row_keys';

interface Props {
  project: Project;
  results: CalcResult | null;
  onChange: (project: Project) => void;
}

type Rows = (ManualAdjust & Record<string, unknown>)[];

function Switch({ checked, label, onToggle }: { checked: boolean; label: string; onToggle: (on: boolean) => void }) {
  return (
    <label className="switch-cell">
      <input type="checkbox" checked={checked} aria-label={label} onChange={(e) => onToggle(e.target.checked)} />
      {checked ? 'نعم' : 'لا'}
    </label>
  );
}

const Quantity = ({ value, d = 3 }: { value: unknown; d?: number }) => <td className="num result-cell">{format_number(value, d)}</td>;

/** The backfill computed from the excavation, less the buried volumes chosen and the manual adjustments. */
export function BackfillPanel({ project, results, onChange }: Props) {
  const backfill: Partial<Backfill> = project.backfill ?? {};
  const earth = results?.earthworks;
  const buried = results?.buried;
  const manual = list_of(backfill.manual) as Rows;
  const keys = row_keys(manual);

  const change = (part: Partial<Backfill>) => onChange({ ...project, backfill: { ...backfill, ...part } as Backfill });
  const toggle = (flag: BackfillFlag) => (on: boolean) => change({ [flag]: on });
  const change_manual = (rows: Rows) => change({ manual: rows });

  return (
    <section className="card backfill-panel" aria-label="حساب الردم التلقائي">
      <h2>حساب الردم التلقائي</h2>
      <p className="hint">الردم = الحفر (بدون الإحلال) − الخرسانات المدفونة المختارة − التعديلات اليدوية</p>
      <div className="grid-scroll">
        <table className="grid backfill-table">
          <thead>
            <tr>
              <th>البند</th>
              <th>يُخصم؟</th>
              <th>الكمية (م³)</th>
            </tr>
          </thead>
          <tbody>
            <tr className="strong">
              <td>إجمالي الحفر (بدون الإحلال)</td>
              <td />
              <Quantity value={earth?.excavation} />
            </tr>
            {BackfillDeductions.map((d) => (
              <tr key={d.flag}>
                <td>{d.label}</td>
                <td>
                  <Switch checked={backfill_flag(backfill, d.flag)} label={d.label} onToggle={toggle(d.flag)} />
                </td>
                <Quantity value={buried?.[d.buried]} />
              </tr>
            ))}
            <tr>
              <td>تعديلات يدوية (الجدول التالي)</td>
              <td>
                <Switch
                  checked={backfill_flag(backfill, 'deduct_manual')}
                  label="تعديلات يدوية (الجدول التالي)"
                  onToggle={toggle('deduct_manual')}
                />
              </td>
              <Quantity value={earth?.manual} />
            </tr>
          </tbody>
          <tfoot>
            <tr>
              <td>الردم الصافي المطلوب</td>
              <td />
              <Quantity value={earth?.backfill} />
            </tr>
            <tr>
              <td>عدد الدرب (مع معامل الانتفاش)</td>
              <td />
              <Quantity value={earth?.trucks} d={0} />
            </tr>
            <tr>
              <td>الإحلال (من جدول الحفر)</td>
              <td />
              <Quantity value={earth?.replacement} />
            </tr>
          </tfoot>
        </table>
      </div>

      <h3 className="backfill-manual-head">تعديلات يدوية على الردم</h3>
      <p className="hint">موجب = يُخصم من الردم (مثل فراغ السرداب)، سالب = يُضاف للردم</p>
      <table className="grid manual-table">
        <thead>
          <tr>
            <th>الوصف</th>
            <th>الحجم (م³)</th>
            <th>ملاحظة</th>
            <th />
          </tr>
        </thead>
        <tbody>
          {manual.map((row, i) => (
            <tr key={keys[i]} data-row={i}>
              <td>
                <input
                  className="field cell-field"
                  value={typeof row?.desc === 'string' ? row.desc : ''}
                  aria-label="الوصف"
                  onChange={(e) => change_manual(edit_row(manual, i, 'desc', e.target.value))}
                />
              </td>
              <td>
                <NumberInput
                  value={typeof row?.volume === 'number' ? row.volume : null}
                  aria-label="الحجم (م³)"
                  onChange={(v) => change_manual(edit_row(manual, i, 'volume', v))}
                />
              </td>
              <td>
                <input
                  className="field cell-field"
                  value={typeof row?.note === 'string' ? row.note : ''}
                  aria-label="ملاحظة"
                  onChange={(e) => change_manual(edit_row(manual, i, 'note', e.target.value))}
                />
              </td>
              <td className="row-actions">
                <button
                  type="button"
                  className="icon-button danger"
                  title="حذف الصف"
                  aria-label="حذف الصف"
                  onClick={() => change_manual(delete_row(manual, i))}
                >
                  ✕
                </button>
              </td>
            </tr>
          ))}
        </tbody>
      </table>
      <button
        type="button"
        className="btn btn-ghost btn-sm add-row"
        onClick={() => change_manual(append_row(manual, { desc: '', volume: null, note: '' }))}
      >
        + تعديل
      </button>
    </section>
  );
}
