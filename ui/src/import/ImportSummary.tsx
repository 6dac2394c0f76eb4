import { memo } from 'react';
import type { ImportRun } from '../model/records';
import { ImportSheetLabels, severity_class } from './import_labels';

const COUNTS: [keyof ImportRun['plan'], string][] = [
  ['blockwork', 'الطابوق'],
  ['openings', 'الفتحات'],
  ['slabs', 'البلاطات'],
  ['columns', 'الأعمدة'],
  ['footings', 'القواعد'],
  ['beams', 'الكمرات'],
];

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
      {(plan.issues.length > 0 || run.read_errors.length > 0) && (
        <table className="data-table import-issues">
          <thead>
            <tr>
              <th style={{ width: 70 }}>السطر</th>
              <th style={{ width: 110 }}>الشيت</th>
              <th>الملاحظة</th>
            </tr>
          </thead>
          <tbody>
            {run.read_errors.map(([file, e], k) => (
              <tr key={`r${k}`} className="sev-error">
                <td className="num">{e.line}</td>
                <td>{file}</td>
                <td>{e.message}</td>
              </tr>
            ))}
            {plan.issues.map((issue, k) => (
              <tr key={`i${k}`} className={severity_class(issue.sev)}>
                <td className="num">{issue.line === 0 ? '—' : issue.line}</td>
                <td>{ImportSheetLabels[issue.sheet] ?? issue.sheet}</td>
                <td>{issue.message}</td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
    </section>
  );
});
