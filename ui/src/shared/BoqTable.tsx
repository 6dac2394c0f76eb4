import type { BoqItem, NetGross } from '../model/results';
import { format_number } from './numbers';

interface Props {
  title: string;
  lines: BoqItem[];
  total?: NetGross;
  graded?: boolean;
  d?: number;
}

function waste_text(waste: number | null | undefined): string {
  return waste ? `${format_number(waste * 100, 1)}%` : '—';
}

export function BoqTable({ title, lines, total, graded = false, d = 3 }: Props) {
  return (
    <section className="card">
      <h3>{title}</h3>
      <table className="boq-table">
        <colgroup>
          <col style={{ width: 60 }} />
          <col />
          <col style={{ width: 70 }} />
          <col style={{ width: 130 }} />
          <col style={{ width: 80 }} />
          <col style={{ width: 140 }} />
          {graded && <col style={{ width: 80 }} />}
          {graded && <col style={{ width: 140 }} />}
        </colgroup>
        <thead>
          <tr>
            <th>البند</th>
            <th>الوصف</th>
            <th>الوحدة</th>
            <th>الكمية الصافية</th>
            <th>الهالك</th>
            <th>الكمية الإجمالية</th>
            {graded && <th>الرتبة</th>}
            {graded && <th>الأسمنت</th>}
          </tr>
        </thead>
        <tbody>
          {lines
            .filter((line) => line.desc)
            .map((line) => (
              <tr key={line.code} className={line.net === 0 ? 'dim' : undefined}>
                <td className="num">{line.code}</td>
                <td>{line.desc}</td>
                <td>{line.unit}</td>
                <td className="num">{format_number(line.net, d)}</td>
                <td className="num">{waste_text(line.waste)}</td>
                <td className="num strong">{format_number(line.gross, d)}</td>
                {graded && <td>{line.grade}</td>}
                {graded && <td>{line.cement}</td>}
              </tr>
            ))}
        </tbody>
        {total && (
          <tfoot>
            <tr>
              <td />
              <td>الإجمالي</td>
              <td />
              <td className="num">{format_number(total[0], d)}</td>
              <td />
              <td className="num strong">{format_number(total[1], d)}</td>
              {graded && <td colSpan={2} />}
            </tr>
          </tfoot>
        )}
      </table>
    </section>
  );
}
