import type { Project } from '../model/project';
import type { CalcResult } from '../model/results';
import { format_number } from '../shared/numbers';
import { list_of } from './columns';

interface Props {
  project: Project;
  results: CalcResult | null;
}

const BLOCK_HEADINGS = [
  'النوع', 'الوحدة', 'الإجمالي (م²)', 'خصم الفتحات (م²)', 'الصافي (م²)', 'عدد الحبات', 'الحجم (م³)',
  'الكمية + الهالك', 'أسمنت (كيس)', 'رمل (م³)', 'لاصق (كيس)',
];

/** Blocks by type and the net block area by floor; drawn only with a calculation at hand. */
export function BlockSummary({ project, results }: Props) {
  if (!results) return null;
  const types = list_of(results.block_types);
  const net_by_floor = list_of(results.block_net_by_floor);
  const floors = list_of(project.settings?.floors);
  const n = (value: unknown, d: number) => <td className="num">{format_number(value, d)}</td>;

  return (
    <>
      <section className="card" aria-label="ملخص الطابوق حسب النوع">
        <h2>ملخص الطابوق حسب النوع</h2>
        <p className="hint">الصافي = الحوائط − الفتحات، والكميات مع الهالك</p>
        <div className="grid-scroll">
          <table className="grid summary-table">
            <thead>
              <tr>
                {BLOCK_HEADINGS.map((h) => (
                  <th key={h}>{h}</th>
                ))}
              </tr>
            </thead>
            <tbody>
              {types.map((t, i) => (
                <tr key={i}>
                  <td>{t.name}</td>
                  <td>{t.unit}</td>
                  {n(t.gross, 2)}
                  {n(t.openings, 2)}
                  {n(t.net, 2)}
                  {n(t.pieces, 0)}
                  {n(t.volume, 3)}
                  {n(t.qty_waste, t.unit === 'م3' ? 3 : 0)}
                  {n(t.cement, 1)}
                  {n(t.sand, 3)}
                  {n(t.adhesive, 1)}
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      </section>
      <section className="card" aria-label="صافي مساحة الطابوق (م²) حسب الدور والنوع">
        <h2>صافي مساحة الطابوق (م²) حسب الدور والنوع</h2>
        <div className="grid-scroll">
          <table className="grid summary-table floor-area-table">
            <thead>
              <tr>
                <th>النوع</th>
                {floors.map((floor, j) => (
                  <th key={j}>{floor}</th>
                ))}
              </tr>
            </thead>
            <tbody>
              {types.map((t, i) => (
                <tr key={i}>
                  <td>{t.name}</td>
                  {floors.map((_, j) => (
                    <td key={j} className="num">
                      {format_number(list_of(net_by_floor[i])[j], 2)}
                    </td>
                  ))}
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      </section>
    </>
  );
}
