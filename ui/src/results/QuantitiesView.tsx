import type { Project } from '../model/project';
import type { CalcResult, SummaryResult } from '../model/results';
import { BoqTable } from '../shared/BoqTable';
import { FloorColumns, GradeColumns } from '../shared/summary_columns';
import { format_number } from '../shared/numbers';
import { ConcreteTotalLine } from './ConcreteTotalLine';

interface Props {
  project: Project;
  results: CalcResult;
}

const n3 = (value: number) => format_number(value, 3);
/** A tonnage cell of the diameter table: empty rather than "0". */
const tonnes_or_blank = (value: number | undefined) => (value ? n3(value) : '');

function SectionTitle({ title, note }: { title: string; note: string }) {
  return (
    <h3>
      {title}
      <small className="hint">{note}</small>
    </h3>
  );
}

function GradeTable({ summary }: { summary: SummaryResult }) {
  return (
    <section className="card">
      <SectionTitle title="6. الخرسانة حسب الرتبة ونوع الأسمنت " note="شاملة الهالك (م³)" />
      <table className="boq-table">
        <thead>
          <tr>
              {GradeColumns.map((head) => (
                <th key={head}>{head}</th>
              ))}
            </tr>
        </thead>
        <tbody>
          {summary.by_grade.map((row, i) => (
            <tr key={i} className={row.total === 0 ? 'dim' : undefined}>
              <td>{row.grade}</td>
              <td className="num strong">{n3(row.total)}</td>
              <td className="num">{n3(row.sr)}</td>
              <td className="num">{n3(row.opc)}</td>
            </tr>
          ))}
        </tbody>
        <tfoot>
          <tr>
            <td>الإجمالي</td>
            {summary.by_grade_total.map((value, i) => (
              <td key={i} className="num">
                {n3(value)}
              </td>
            ))}
          </tr>
        </tfoot>
      </table>
    </section>
  );
}

function DiameterTable({ summary, diameters }: { summary: SummaryResult; diameters: number[] }) {
  const foot = (label: string, values: number[], total: number) => (
    <tr>
      <td>{label}</td>
      {diameters.map((_, i) => (
        <td key={i} className="num">
          {n3(values[i])}
        </td>
      ))}
      <td />
      <td className="num">{n3(total)}</td>
    </tr>
  );
  return (
    <section className="card">
      <SectionTitle title="7. حديد التسليح حسب القطر " note="طن صافي" />
      <div className="sideways">
        <table className="boq-table dia-table">
          <thead>
            <tr>
              <th>العنصر</th>
              {diameters.map((dia, i) => (
                <th key={i} className="num">
                  Ø{dia}
                </th>
              ))}
              <th>غير موزع</th>
              <th>الإجمالي</th>
            </tr>
          </thead>
          <tbody>
            {summary.by_dia.map((row, r) => (
              <tr key={r} className={row.total === 0 ? 'dim' : undefined}>
                <td>{row.element}</td>
                {diameters.map((_, i) => (
                  <td key={i} className="num">
                    {tonnes_or_blank(row.by_dia[i])}
                  </td>
                ))}
                <td className="num">{tonnes_or_blank(row.unassigned)}</td>
                <td className="num strong">{n3(row.total)}</td>
              </tr>
            ))}
          </tbody>
          <tfoot>
            {foot('الإجمالي الصافي', summary.by_dia_net, summary.by_dia_net_total)}
            {foot('الإجمالي مع الهالك', summary.by_dia_gross, summary.by_dia_gross_total)}
          </tfoot>
        </table>
      </div>
    </section>
  );
}

function FloorTable({ summary }: { summary: SummaryResult }) {
  return (
    <section className="card">
      <SectionTitle title="8. الخرسانة المسلحة حسب الدور " note="م³ صافي" />
      <table className="boq-table">
        <thead>
          <tr>
              {FloorColumns.map((head) => (
                <th key={head}>{head}</th>
              ))}
            </tr>
        </thead>
        <tbody>
          {summary.by_floor.map((row, i) => (
            <tr key={i} className={row.total === 0 ? 'dim' : undefined}>
              <td>{row.floor}</td>
              <td className="num">{n3(row.columns)}</td>
              <td className="num">{n3(row.slabs)}</td>
              <td className="num">{n3(row.beams)}</td>
              <td className="num">{n3(row.stairs)}</td>
              <td className="num">{n3(row.misc)}</td>
              <td className="num strong">{n3(row.total)}</td>
            </tr>
          ))}
        </tbody>
      </table>
    </section>
  );
}

export function QuantitiesView({ project, results }: Props) {
  const { summary } = results;
  const diameters = (project.settings.rebar ?? []).map(([dia]) => dia);
  return (
    <>
      <BoqTable title="1. أعمال الحفر والردم" lines={summary.earth} d={2} />
      <BoqTable title="2. الخرسانة العادية" lines={summary.plain} total={summary.plain_total} graded />
      <BoqTable title="3. الخرسانة المسلحة" lines={summary.rc} total={summary.rc_total} graded />
      <ConcreteTotalLine total={summary.concrete_total} />
      <BoqTable title="4. حديد التسليح (طن)" lines={summary.steel} total={summary.steel_total} />
      <BoqTable title="5. أعمال الطابوق ومواده" lines={[...summary.blocks, ...summary.mortar]} d={2} />
      <GradeTable summary={summary} />
      <DiameterTable summary={summary} diameters={diameters} />
      <FloorTable summary={summary} />
    </>
  );
}
