import type { BoqItem, NetGross } from '../model/results';
import { format_number } from '../shared/numbers';
import type { ReportItem } from './report_items';

interface Props {
  title: string;
  items: BoqItem[];
  total?: NetGross;
  graded?: boolean;
  d?: number;
}

const waste_text = (waste: number) => (waste ? `${format_number(waste * 100, 1)}%` : '—');

/** One bill section of the report: its heading and table, or nothing when no item has a quantity. */
export function ReportSection({ title, items, total, graded = false, d = 3 }: Props): ReportItem[] {
  const kept = items.filter((item) => item.desc && item.net !== 0);
  if (kept.length === 0) return [];
  return [
    { kind: 'block', keep_with_next: true, node: <h2 className="r-section">{title}</h2> },
    {
      kind: 'table',
      head: (
        <tr>
          <th>البند</th>
          <th className="r-start">الوصف</th>
          <th>الوحدة</th>
          <th>الكمية الصافية</th>
          <th>الهالك</th>
          <th>الكمية الإجمالية</th>
          {graded && <th>الرتبة / الأسمنت</th>}
        </tr>
      ),
      rows: kept.map((item, i) => (
        <tr key={i}>
          <td className="r-num">{item.code}</td>
          <td className="r-start">{item.desc}</td>
          <td>{item.unit}</td>
          <td className="r-num">{format_number(item.net, d)}</td>
          <td className="r-num">{waste_text(item.waste)}</td>
          <td className="r-num r-bold">{format_number(item.gross, d)}</td>
          {graded && <td>{item.cement ? `${item.grade} / ${item.cement}` : item.grade}</td>}
        </tr>
      )),
      foot: total && (
        <tr>
          <td />
          <td className="r-start">الإجمالي</td>
          <td />
          <td className="r-num">{format_number(total[0], d)}</td>
          <td />
          <td className="r-num">{format_number(total[1], d)}</td>
          {graded && <td />}
        </tr>
      ),
    },
  ];
}
