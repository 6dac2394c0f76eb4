import type { Finding } from '../model/results';
import { ReviewLevels, go_label, rows_text } from './review_groups';

interface Props {
  finding: Finding;
  onGo: () => void;
}

export function ReviewRow({ finding, onGo }: Props) {
  const level = ReviewLevels[finding.level];
  const rows = rows_text(finding.rows);
  return (
    <tr>
      <td>
        <span className={`level-badge level-${finding.level}`} aria-hidden="true">
          {level.sign}
        </span>{' '}
        {level.label}
      </td>
      <td>
        {finding.message}
        {rows && <div className="hint">{rows}</div>}
      </td>
      <td className="hint small">{finding.code_ref}</td>
      <td>
        <button type="button" className="btn btn-ghost btn-sm" onClick={onGo}>
          {go_label(finding)}
        </button>
      </td>
    </tr>
  );
}
