// The report from top to bottom, as a flow of blocks and tables that the
// sheets are cut from.
import { BrandInfo } from '../brand/brand';
import { BrandMark } from '../brand/BrandMark';
import type { Project } from '../model/project';
import type { CalcResult, PricedSection } from '../model/results';
import { priced_section_heading, reinforcement_ratio, total_floor_area } from '../model/result_figures';
import { FloorColumns, GradeColumns } from '../shared/summary_columns';
import { format_number, plain_number_text } from '../shared/numbers';
import { ReportSection } from './ReportSection';
import { issue_date, prices_shown, project_pair_rows, shown_diameters } from './report_data';
import type { ReportItem } from './report_items';

const heading = (text: string, className = 'r-section'): ReportItem => ({
  kind: 'block',
  keep_with_next: true,
  node: <h2 className={className}>{text}</h2>,
});

function header(project: Project): ReportItem {
  return {
    kind: 'block',
    node: (
      <header className="r-header">
        <div className="r-brand">
          <BrandMark size={44} />
          <div>
            <div className="r-names" dir="ltr">
              <span className="r-latin">{BrandInfo.name}</span>
              <span className="r-bar" aria-hidden="true" /> <span>{BrandInfo.nameAr}</span>
            </div>
            <div className="r-tagline">
              {BrandInfo.tagline} • {BrandInfo.taglineAr}
            </div>
          </div>
        </div>
        <div className="r-title-block">
          <h1 className="r-title">تقرير حصر كميات الهيكل الأسود</h1>
          {project.info.company && <div className="r-company">{project.info.company}</div>}
          <div className="r-date">
            تاريخ الإصدار: <span className="r-num">{issue_date()}</span>
          </div>
        </div>
      </header>
    ),
  };
}

function project_data(project: Project, area: number): ReportItem[] {
  const rows = project_pair_rows(project, area);
  return [
    heading('بيانات المشروع'),
    {
      kind: 'table',
      head: null,
      rows: rows.map((pairs, i) => (
        <tr key={i} className="r-pairs">
          {pairs.flatMap((pair, k) =>
            pair
              ? [
                  <td key={`l${k}`} className="r-label">
                    {pair[0]}
                  </td>,
                  <td key={`v${k}`}>{pair[1]}</td>,
                ]
              : [<td key={`l${k}`} />, <td key={`v${k}`} />],
          )}
        </tr>
      )),
    },
  ];
}

function key_figures(project: Project, results: CalcResult, area: number): ReportItem[] {
  const { summary, earthworks } = results;
  const ratio = reinforcement_ratio(project, results);
  const tiles: [string, string, string][] = [
    ['الخرسانة المسلحة', format_number(summary.rc_total[1], 2), 'م³ شاملة الهالك'],
    ['حديد التسليح', format_number(summary.steel_total[1], 3), 'طن شامل الهالك'],
    ['الخرسانة العادية', format_number(summary.plain_total[1], 2), 'م³ شاملة الهالك'],
    [
      'نسبة التسليح',
      format_number(ratio.value, 1),
      `كجم/م³ (المعتاد ${plain_number_text(ratio.lo)}–${plain_number_text(ratio.hi)})`,
    ],
    [
      'الحفر / الردم',
      `${format_number(earthworks.excavation, 1)} / ${format_number(earthworks.backfill, 1)}`,
      `م³ — ${format_number(earthworks.trucks, 0)} درب ردم`,
    ],
  ];
  if (area > 0)
    tiles.push([
      'لكل م² مسطح',
      `${format_number(summary.concrete_total[1] / area, 3)} / ${format_number((summary.steel_total[1] * 1000) / area, 1)}`,
      'م³ خرسانة / كجم حديد',
    ]);
  return [
    heading('الأرقام الرئيسية'),
    {
      kind: 'block',
      node: (
        <div className="r-tiles">
          {tiles.map(([label, value, unit]) => (
            <div key={label} className="r-tile">
              <div className="r-tile-label">{label}</div>
              <div className="r-tile-value r-num">{value}</div>
              <div className="r-tile-unit">{unit}</div>
            </div>
          ))}
        </div>
      ),
    },
  ];
}

const n3 = (value: number) => format_number(value, 3);

function grade_table(results: CalcResult): ReportItem[] {
  const { summary } = results;
  return [
    heading('6. الخرسانة حسب الرتبة ونوع الأسمنت (م³ شاملة الهالك)'),
    {
      kind: 'table',
      head: (
        <tr>
            {GradeColumns.map((head) => (
              <th key={head}>{head}</th>
            ))}
          </tr>
      ),
      rows: summary.by_grade
        .filter((row) => row.total > 0)
        .map((row, i) => (
          <tr key={i}>
            <td>{row.grade}</td>
            <td className="r-num r-bold">{n3(row.total)}</td>
            <td className="r-num">{n3(row.sr)}</td>
            <td className="r-num">{n3(row.opc)}</td>
          </tr>
        )),
      foot: (
        <tr>
          <td>الإجمالي</td>
          {summary.by_grade_total.map((value, i) => (
            <td key={i} className="r-num">
              {n3(value)}
            </td>
          ))}
        </tr>
      ),
    },
  ];
}

function diameter_table(project: Project, results: CalcResult): ReportItem[] {
  const { summary } = results;
  const shown = shown_diameters(summary);
  const diameters = (project.settings.rebar ?? []).map(([dia]) => dia);
  const foot_row = (label: string, values: number[], total: number) => (
    <tr>
      <td>{label}</td>
      {shown.map((i) => (
        <td key={i} className="r-num">
          {n3(values[i])}
        </td>
      ))}
      <td className="r-num">{n3(total)}</td>
    </tr>
  );
  return [
    heading('7. حديد التسليح حسب القطر (طن صافي)'),
    {
      kind: 'table',
      compact: true,
      head: (
        <tr>
          <th className="r-start">العنصر</th>
          {shown.map((i) => (
            <th key={i} className="r-num">
              Ø{diameters[i]}
            </th>
          ))}
          <th>الإجمالي</th>
        </tr>
      ),
      rows: summary.by_dia
        .filter((row) => row.total > 0)
        .map((row, r) => (
          <tr key={r}>
            <td className="r-start">{row.element}</td>
            {shown.map((i) => (
              <td key={i} className="r-num">
                {row.by_dia[i] ? n3(row.by_dia[i]) : ''}
              </td>
            ))}
            <td className="r-num r-bold">{n3(row.total)}</td>
          </tr>
        )),
      foot: (
        <>
          {foot_row('الصافي', summary.by_dia_net, summary.by_dia_net_total)}
          {foot_row('مع الهالك', summary.by_dia_gross, summary.by_dia_gross_total)}
        </>
      ),
    },
  ];
}

function floor_table(results: CalcResult): ReportItem[] {
  const rows = results.summary.by_floor.filter((row) => row.total > 0);
  return [
    heading('8. الخرسانة المسلحة حسب الدور (م³ صافي)'),
    {
      kind: 'table',
      head: (
        <tr>
            {FloorColumns.map((head) => (
              <th key={head}>{head}</th>
            ))}
          </tr>
      ),
      rows: rows.map((row, i) => (
        <tr key={i}>
          <td>{row.floor}</td>
          <td className="r-num">{n3(row.columns)}</td>
          <td className="r-num">{n3(row.slabs)}</td>
          <td className="r-num">{n3(row.beams)}</td>
          <td className="r-num">{n3(row.stairs)}</td>
          <td className="r-num">{n3(row.misc)}</td>
          <td className="r-num r-bold">{n3(row.total)}</td>
        </tr>
      )),
    },
  ];
}

const money = (value: number | null) => (value === null ? '' : format_number(value, 2));

function priced_section(section: PricedSection, priced: boolean): ReportItem[] {
  const lines = section.lines.filter((line) => line.qty > 0);
  return [
    heading(priced_section_heading(section), 'r-sub'),
    {
      kind: 'table',
      head: (
        <tr>
          <th>البند</th>
          <th className="r-start">الوصف</th>
          <th>الوحدة</th>
          <th>الكمية</th>
          {priced && <th>سعر الوحدة</th>}
          {priced && <th>الإجمالي</th>}
        </tr>
      ),
      rows: lines.map((line, i) => (
        <tr key={i}>
          <td className="r-num">{line.code}</td>
          <td className="r-start">{line.desc}</td>
          <td>{line.unit}</td>
          <td className="r-num">{format_number(line.qty, line.unit === 'طن' ? 3 : 2)}</td>
          {priced && <td className="r-num">{money(line.price)}</td>}
          {priced && <td className="r-num">{money(line.total)}</td>}
        </tr>
      )),
      foot: priced && section.total !== null && (
        <tr>
          <td />
          <td className="r-start">الإجمالي</td>
          <td />
          <td />
          <td />
          <td className="r-num">{money(section.total)}</td>
        </tr>
      ),
    },
  ];
}

function priced_bill(results: CalcResult): ReportItem[] {
  const { pricing } = results;
  const priced = prices_shown(pricing);
  const items: ReportItem[] = [{ ...heading('جدول الكميات للتسعير'), break_before: true }];
  let part_two_seen = false;
  for (const section of pricing.sections) {
    if (section.no <= 0) continue;
    if (section.part === 2 && !part_two_seen) {
      part_two_seen = true;
      items.push(heading('الجزء الثاني: كميات المواد للتوريد (للاسترشاد — لا تُضاف لإجمالي الجزء الأول)', 'r-sub r-part-two'));
    }
    items.push(...priced_section(section, priced));
  }
  if (priced)
    items.push({
      kind: 'block',
      node: (
        <p className="r-total-line">
          إجمالي الجزء الأول — بنود الأعمال: <b className="r-num">{format_number(pricing.part1_total, 2)}</b>
          {pricing.part2_total !== null && (
            <>
              {' '}
              — إجمالي الجزء الثاني (منفصل): <b className="r-num">{format_number(pricing.part2_total, 2)}</b>
            </>
          )}
        </p>
      ),
    });
  return items;
}

function closing(results: CalcResult): ReportItem[] {
  return [
    heading('ملاحظات وشروط عامة', 'r-sub'),
    ...results.pricing.notes.map(
      (note, i): ReportItem => ({
        kind: 'block',
        node: (
          <ol className="r-notes" start={i + 1}>
            <li>{note}</li>
          </ol>
        ),
      }),
    ),
    {
      kind: 'block',
      node: (
        <p className="r-signature">
          اسم المسعّر / الشركة: .............................. &nbsp; التوقيع: .................... &nbsp; التاريخ:
          ....................
        </p>
      ),
    },
  ];
}

export function report_flow(project: Project, results: CalcResult): ReportItem[] {
  const { summary } = results;
  const area = total_floor_area(project);
  return [
    header(project),
    ...project_data(project, area),
    ...key_figures(project, results, area),
    ...ReportSection({ title: '1. أعمال الحفر والردم', items: summary.earth, d: 2 }),
    ...ReportSection({ title: '2. الخرسانة العادية', items: summary.plain, total: summary.plain_total, graded: true }),
    ...ReportSection({ title: '3. الخرسانة المسلحة', items: summary.rc, total: summary.rc_total, graded: true }),
    {
      kind: 'block',
      node: (
        <p className="r-total-line">
          إجمالي الخرسانة (عادية + مسلحة): <b className="r-num">{n3(summary.concrete_total[0])}</b> م³ صافي —{' '}
          <b className="r-num">{n3(summary.concrete_total[1])}</b> م³ شامل الهالك
        </p>
      ),
    },
    ...ReportSection({ title: '4. حديد التسليح (طن)', items: summary.steel, total: summary.steel_total }),
    ...ReportSection({ title: '5. أعمال الطابوق ومواده', items: [...summary.blocks, ...summary.mortar], d: 2 }),
    ...grade_table(results),
    ...diameter_table(project, results),
    ...floor_table(results),
    ...priced_bill(results),
    ...closing(results),
  ];
}
