import { memo, useMemo, useState } from 'react';
import type { ImportRun } from '../model/records';
import { useRowWindow } from '../shared/use_row_window';
import { WindowedRows } from '../shared/WindowedRows';
import { ImportSheetLabels, severity_class } from './import_labels';

const COUNTS: [keyof ImportRun['plan'], string][] = [
  ['blockwork', 'الطابوق'],
  ['openings', 'الفتحات'],
  ['slabs', 'البلاطات'],
  ['columns', 'الأعمدة'],
  ['footings', 'القواعد'],
  ['beams', 'الكمرات'],
];

/** The most of the window's height the list of issues takes (.import-issues-scroll's max-height). */
const ISSUES_VIEW_SHARE = 0.5;

interface IssueLine {
  className: string;
  line: string | number;
  sheet: string;
  message: string;
}

/** The read errors, then the plan's issues, one line each. */
function issue_lines(run: ImportRun): IssueLine[] {
  return [
    ...run.read_errors.map(([file, e]) => ({ className: 'sev-error', line: e.line, sheet: file, message: e.message })),
    ...run.plan.issues.map((issue) => ({
      className: severity_class(issue.sev),
      line: issue.line === 0 ? '—' : issue.line,
      sheet: ImportSheetLabels[issue.sheet] ?? issue.sheet,
      message: issue.message,
    })),
  ];
}

/**
 * The issues in a view of their own: a faulty export can have thousands,
 * which would push the tables far down the page and take seconds to draw.
 * Only the lines about the view are drawn.
 */
function IssueList({ run }: { run: ImportRun }) {
  const lines = useMemo(() => issue_lines(run), [run]);
  const [body, set_body] = useState<HTMLTableSectionElement | null>(null);
  const drawn = useRowWindow(body, lines.length, ISSUES_VIEW_SHARE);
  return (
    <div className="import-issues-scroll">
      <table className="data-table one-line-rows">
        <colgroup>
          <col style={{ width: 70 }} />
          <col style={{ width: 110 }} />
          <col />
        </colgroup>
        <thead>
          <tr>
            <th>السطر</th>
            <th>الشيت</th>
            <th>الملاحظة</th>
          </tr>
        </thead>
        <tbody ref={set_body}>
          <WindowedRows drawn={drawn} count={lines.length} span={3}>
            {lines.slice(drawn.first, drawn.end).map((line, offset) => (
              <tr key={drawn.first + offset} data-row={drawn.first + offset} className={line.className}>
                <td className="num">{line.line}</td>
                <td>{line.sheet}</td>
                <td title={line.message}>{line.message}</td>
              </tr>
            ))}
          </WindowedRows>
        </tbody>
      </table>
    </div>
  );
}

/** Card 2: the plan's row counts, its floors, the read errors and the issues. */
export const ImportSummary = memo(function ImportSummary({ run }: { run: ImportRun }) {
  const { plan } = run;
  return (
    <section className="card">
      <h2>
        2. الملخص{' '}
        <span className="card-note">
          {run.errors > 0 ? `${run.errors} خطأ يجب تصحيحه` : 'لا توجد أخطاء'} — {run.warnings} تنبيه
        </span>
      </h2>
      <div className="import-counts">
        {COUNTS.map(([key, label]) => (
          <div key={key} className="import-count">
            <b className="num">{(plan[key] as unknown[]).length}</b>
            <span>{label}</span>
          </div>
        ))}
        <div className="import-count">
          <b>{plan.floors.length > 0 ? plan.floors.join('، ') : '—'}</b>
          <span>الأدوار</span>
        </div>
      </div>
      {(plan.issues.length > 0 || run.read_errors.length > 0) && <IssueList run={run} />}
    </section>
  );
});
