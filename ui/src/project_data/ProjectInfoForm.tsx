import { useId } from 'react';
import type { FloorData, Project, ProjectInfo } from '../model/project';
import { ComboBox } from '../shared/ComboBox';
import { NumberInput } from '../shared/NumberInput';
import { format_number } from '../shared/numbers';
import { InfoFormLayout, type InfoField, type InfoKey } from './info_layout';

type Part = 'project' | 'client' | 'floors';

interface Props {
  project: Project;
  onChange: (project: Project) => void;
  part?: Part;
}

const with_info = (project: Project, info: Partial<ProjectInfo>): Project => ({
  ...project,
  info: { ...project.info, ...info },
});

function InfoInput({ field, value, onChange }: { field: InfoField; value: string; onChange: (text: string) => void }) {
  const id = useId();
  let input;
  if (field.wide) {
    input = (
      <textarea id={id} className="field" rows={3} value={value} placeholder={field.ph} onChange={(e) => onChange(e.target.value)} />
    );
  } else if (field.combo) {
    input = <ComboBox id={id} value={value} onChange={onChange} groups={field.combo} placeholder={field.ph} ltr={field.ltr} />;
  } else {
    input = (
      <input
        id={id}
        className="field"
        // The date field gives and takes year-month-day, which is what is stored.
        type={field.date ? 'date' : 'text'}
        dir={field.ltr ? 'ltr' : undefined}
        value={value}
        placeholder={field.ph}
        onChange={(e) => onChange(e.target.value)}
      />
    );
  }
  return (
    <div className={field.wide ? 'field-row wide' : 'field-row'}>
      <label htmlFor={id}>{field.label}</label>
      {input}
    </div>
  );
}

function FloorsTable({ project, onChange }: { project: Project; onChange: (project: Project) => void }) {
  const rows = project.info.floor_data ?? [];
  const total = rows.reduce((sum, row) => sum + (row.area ?? 0), 0);
  const change_row = (i: number, changed: Partial<FloorData>) =>
    onChange(with_info(project, { floor_data: rows.map((row, j) => (j === i ? { ...row, ...changed } : row)) }));
  return (
    <section className="card">
      <h2>
        الأدوار والمسطحات{' '}
        <span className="card-note">المسطح يُستخدم في مؤشرات «لكل م²»، والارتفاع في الطابوق وجداول التقديم</span>
      </h2>
      <table className="data-table floors-table">
        <thead>
          <tr>
            <th style={{ width: '28%' }}>الدور</th>
            <th style={{ width: '18%' }}>المسطح (م²)</th>
            <th style={{ width: '18%' }}>الارتفاع (م)</th>
            <th>ملاحظة</th>
          </tr>
        </thead>
        <tbody>
          {rows.map((row, i) => (
            <tr key={i}>
              <td className="strong">{row.floor}</td>
              <td>
                <NumberInput aria-label={`المسطح: ${row.floor}`} value={row.area} onChange={(area) => change_row(i, { area })} />
              </td>
              <td>
                <NumberInput
                  aria-label={`الارتفاع: ${row.floor}`}
                  value={row.height}
                  onChange={(height) => change_row(i, { height })}
                />
              </td>
              <td>
                <input
                  className="field"
                  aria-label={`ملاحظة: ${row.floor}`}
                  value={row.note ?? ''}
                  onChange={(e) => change_row(i, { note: e.target.value })}
                />
              </td>
            </tr>
          ))}
        </tbody>
        <tfoot>
          <tr>
            <td className="strong">إجمالي المسطحات</td>
            <td className="num strong" data-testid="floors-total">
              {format_number(total, 2)}
            </td>
            <td colSpan={2} />
          </tr>
        </tfoot>
      </table>
      <p className="hint">قائمة الأدوار نفسها (إضافة دور أو إعادة تسميته) من «إعدادات الحصر».</p>
    </section>
  );
}

/** Step 1: the project and plot, the client and parties, or the floors. */
export function ProjectInfoForm({ project, onChange, part = 'project' }: Props) {
  if (part === 'floors') return <FloorsTable project={project} onChange={onChange} />;
  const set = (k: InfoKey, text: string) => onChange(with_info(project, { [k]: text }));
  return (
    <div className="info-form">
      {InfoFormLayout[part].map((group) => (
        <section key={group.title} className="card">
          <h2>
            {group.title} {group.note && <span className="card-note">{group.note}</span>}
          </h2>
          <div className="form-grid">
            {group.fields.map((field) => (
              <InfoInput
                key={field.k}
                field={field}
                value={project.info[field.k] ?? ''}
                onChange={(text) => set(field.k, text)}
              />
            ))}
          </div>
        </section>
      ))}
    </div>
  );
}
