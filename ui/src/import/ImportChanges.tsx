import { memo } from 'react';
import type { ImportChange } from '../model/records';
import { format_number } from '../shared/numbers';

const amount = (value: number) => format_number(value, 2);

/** What applying changes, sheet by sheet and floor by floor. */
export const ImportChanges = memo(function ImportChanges({ changes }: { changes: ImportChange[] }) {
  if (changes.length === 0) return null;
  return (
    <div className="table-scroll">
      <table className="data-table import-changes">
        <thead>
          <tr>
            <th>القسم</th>
            <th>الدور</th>
            <th>من الأوتوكاد سابقاً</th>
            <th>من هذا الاستيراد</th>
            <th>مُدخل يدوياً (باقٍ)</th>
            <th>المقياس</th>
            <th>قبل</th>
            <th>بعد</th>
          </tr>
        </thead>
        <tbody>
          {changes.map((c, k) => {
            const difference = c.after - c.before;
            return (
              <tr key={k}>
                <td>{c.sheet}</td>
                <td>{c.floor}</td>
                <td>{c.removed === 0 ? '—' : <span className="sev-warn">{c.removed} صف يُستبدل</span>}</td>
                <td>
                  <b className="ok-text">{c.added} صف</b>
                </td>
                <td>{c.kept === 0 ? '—' : c.kept}</td>
                <td>{c.measure}</td>
                <td className="num">
                  {amount(c.before)} {c.unit}
                </td>
                <td className="num">
                  <b>
                    {amount(c.after)} {c.unit}
                  </b>
                  {Math.abs(difference) > 1e-9 && (
                    <span className={difference > 0 ? 'ok-text' : 'sev-error'}>
                      {' '}
                      ({difference > 0 ? '+' : ''}
                      {amount(difference)})
                    </span>
                  )}
                </td>
              </tr>
            );
          })}
        </tbody>
      </table>
    </div>
  );
});
