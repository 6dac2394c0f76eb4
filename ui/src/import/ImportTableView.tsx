import { memo, useRef, useState } from 'react';
import type { CellIssue, RawTable, TableMapping } from '../model/records';
import { useSeenNearView } from '../shared/use_seen_near_view';
import { RoleLabels, roles_for_kind, severity_class, table_title } from './import_labels';

interface Props {
  index: number;
  table: RawTable;
  mapping: TableMapping;
  issues: CellIssue[];
  /** The table's position and its whole new mapping. */
  onMap: (index: number, mapping: TableMapping) => void;
  onEdit: (index: number, row: number, col: number, text: string) => void;
}

const HEADER_CHOICES = 10;
const SUB_HEADER_CHOICES = 3;
/** Tables drawn at once, before the rest come near the view: the top of their card. */
const FIRST_DRAWN = 3;
/** A drawn row's height and its heading's, for the room a table not yet drawn takes. */
const ROW_HEIGHT = 33;
const HEADING_HEIGHT = 44;

/** One cell that becomes a text input when clicked; a changed text is handed up when the input is left. */
function Cell({ text, issue, onEdit }: { text: string; issue?: CellIssue; onEdit: (text: string) => void }) {
  const [editing, set_editing] = useState(false);
  const class_name = issue ? `import-cell cell-${severity_class(issue.sev)}` : 'import-cell';
  if (editing) {
    const finish = (value: string | null) => {
      set_editing(false);
      if (value !== null && value !== text) onEdit(value);
    };
    return (
      <td className={class_name}>
        <input
          className="field cell-input"
          defaultValue={text}
          autoFocus
          onBlur={(e) => finish(e.target.value)}
          onKeyDown={(e) => {
            if (e.key === 'Enter') finish(e.currentTarget.value);
            else if (e.key === 'Escape') finish(null);
          }}
        />
      </td>
    );
  }
  return (
    <td className={class_name} title={issue?.message} onClick={() => set_editing(true)}>
      {text === '' ? <span className="muted">—</span> : text}
    </td>
  );
}

/** One schedule table with its column mapping; cells are corrected in place. */
export const ImportTableView = memo(function ImportTableView({ index, table, mapping, issues, onMap, onEdit }: Props) {
  const width = table.cells[0]?.length ?? 0;
  const roles = roles_for_kind(table.kind);
  const set_role = (col: number, role: string) => {
    const next = [...mapping.roles];
    while (next.length < width) next.push('Ignore');
    next[col] = role;
    onMap(index, { ...mapping, roles: next });
  };
  const header_rows = table.cells.slice(0, HEADER_CHOICES).map((_, r) => r);
  const sub_rows = table.cells
    .map((_, r) => r)
    .filter((r) => r > mapping.header_row && r <= mapping.header_row + SUB_HEADER_CHOICES);
  const cell_issue = (row: number, col: number) => issues.find((i) => i.row === row && i.col === col);
  const box = useRef<HTMLDivElement>(null);
  const drawn = useSeenNearView(box, index < FIRST_DRAWN);

  return (
    <div className="import-table" ref={box}>
      <h4>
        {table_title(table.kind)}
        {table.part > 1 && ` (${table.part})`} — {table.floor}
        <span className="muted"> · صف العناوين: </span>
        <select
          aria-label="صف العناوين"
          value={mapping.header_row}
          onChange={(e) => onMap(index, { ...mapping, header_row: Number(e.target.value), sub_row: null })}
        >
          {header_rows.map((r) => (
            <option key={r} value={r}>
              {r + 1}
            </option>
          ))}
        </select>
        <span className="muted"> · صف عناوين فرعي: </span>
        <select
          aria-label="صف عناوين فرعي"
          value={mapping.sub_row ?? ''}
          onChange={(e) => onMap(index, { ...mapping, sub_row: e.target.value === '' ? null : Number(e.target.value) })}
        >
          <option value="">—</option>
          {sub_rows.map((r) => (
            <option key={r} value={r}>
              {r + 1}
            </option>
          ))}
        </select>
      </h4>
      {drawn ? (
        <div className="table-scroll">
          <table className="data-table">
            <thead>
              <tr>
                <th />
                {Array.from({ length: width }, (_, col) => {
                  const role = mapping.roles[col] ?? 'Ignore';
                  return (
                    <th key={col}>
                      <select
                        aria-label={`عمود ${col + 1}`}
                        className={role !== 'Ignore' ? 'role-select role-set' : 'role-select'}
                        value={role}
                        onChange={(e) => set_role(col, e.target.value)}
                      >
                        {(roles.includes(role) ? roles : [role, ...roles]).map((r) => (
                          <option key={r} value={r}>
                            {RoleLabels[r] ?? r}
                          </option>
                        ))}
                      </select>
                    </th>
                  );
                })}
                <th className="row-notes">ملاحظات الصف</th>
              </tr>
            </thead>
            <tbody>
              {table.cells.map((row, r) => (
                <tr
                  key={r}
                  className={
                    r === mapping.header_row || r === mapping.sub_row
                      ? 'header-row'
                      : r < mapping.header_row
                        ? 'above-header'
                        : undefined
                  }
                >
                  <td className="num muted">{r + 1}</td>
                  {row.map((text, c) => (
                    <Cell key={c} text={text} issue={cell_issue(r, c)} onEdit={(t) => onEdit(index, r, c, t)} />
                  ))}
                  <td className="row-notes">
                    {issues
                      .filter((i) => i.row === r && i.col === null)
                      .map((i, k) => (
                        <div key={k} className={severity_class(i.sev)}>
                          {i.message}
                        </div>
                      ))}
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      ) : (
        <div style={{ height: HEADING_HEIGHT + table.cells.length * ROW_HEIGHT }} />
      )}
    </div>
  );
});
