import { memo, useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { is_warning } from '../model/results';
import { NumberInput } from '../shared/NumberInput';
import { format_number } from '../shared/numbers';
import { useLatest } from '../shared/use_latest';
import { useRowWindow } from '../shared/use_row_window';
import { WindowedRows } from '../shared/WindowedRows';
import type { GridColumn, ResultColumn, Row } from './grid_types';
import {
  BOOL_CHOICES, append_row, cell_value, choice_value, chosen_value, column_total, column_width, delete_row,
  dia_choices, duplicate_row, edit_row, has_group_heading, heading_runs, select_choices, type Choice,
} from './grid_model';
import { row_keys } from './row_keys';

export interface DataGridProps {
  /** The input rows: the project's own records, never changed in place. */
  rows: readonly Row[];
  cols: GridColumn[];
  out: ResultColumn[];
  /** The status text of the result row at an index; undefined when there is none. */
  check: (index: number) => string | undefined;
  /** The bar table's diameters, in table order. */
  diameters: readonly number[];
  newRow: () => Row;
  /** Called with the whole new row list; rows that were not touched are passed on as they are. */
  onChange: (rows: Row[]) => void;
  /** A calculation result is at hand. */
  hasResults: boolean;
  /**
   * One more control for a row's action cell, given the row's index and
   * record. A row draws it again when its record, index, selection or results
   * change, or when this function itself changes: keep it stable (useCallback)
   * so that a keystroke does not redraw every row.
   */
  rowAction?: (index: number, row: Row) => ReactNode;
  /** The shaded row, scrolled to the middle of the view when it is set or changes; null for none. */
  selected?: number | null;
}

const SCROLL_DELAY_MS = 60;
/** The most of the window's height the grid's view takes (.grid-scroll's max-height). */
const GRID_VIEW_SHARE = 0.7;

// Column widths in pixels. The table is laid out with these fixed widths: with
// widths taken from the content, a change in one of a thousand rows made the
// browser measure every cell again, for seconds.
const NUMBER_WIDTH = 40;
const RESULT_WIDTH = 96;
const CHECK_WIDTH = 150;
const ACTIONS_WIDTH = 72;
const ROW_ACTION_WIDTH = 96;

/** Shown texts of a row's result cells followed by its check text; null without a result. */
type RowTexts = string[] | null;

function row_texts(out: readonly ResultColumn[], check: DataGridProps['check'], index: number): string[] {
  const texts = out.map((col) => format_number(col.get(index), col.d ?? 3));
  texts.push(check(index) ?? '');
  return texts;
}

const same_texts = (a: RowTexts, b: RowTexts) =>
  a === b || (a !== null && b !== null && a.length === b.length && a.every((t, i) => t === b[i]));

/**
 * The result texts of the rows drawn, by row; a row out of view gets its texts
 * when it comes into it. Formatting every row of a long sheet after each
 * calculation took longer than drawing the few in view. A row whose texts did
 * not change keeps the same array, so a new calculation redraws only the rows
 * it changed, and scrolling formats only the rows it brings into view.
 */
function useRowTexts(out: ResultColumn[], check: DataGridProps['check'], first: number, end: number, has_results: boolean) {
  const previous = useRef({ out, check, has_results, texts: new Map<number, RowTexts>() });
  return useMemo(() => {
    const before = previous.current;
    const same_results = before.out === out && before.check === check && before.has_results === has_results;
    const texts = new Map<number, RowTexts>();
    for (let i = first; i < end; i++) {
      const kept = before.texts.get(i);
      if (same_results && kept !== undefined) {
        texts.set(i, kept);
        continue;
      }
      const now = has_results ? row_texts(out, check, i) : null;
      texts.set(i, kept !== undefined && same_texts(kept, now) ? kept : now);
    }
    previous.current = { out, check, has_results, texts };
    return texts;
  }, [out, check, first, end, has_results]);
}

function Select({ choices, value, label, onPick }: { choices: Choice[]; value: string; label: string; onPick: (v: string) => void }) {
  return (
    <select className="field cell-field" value={value} aria-label={label} onChange={(e) => onPick(e.target.value)}>
      {choices.map((c, i) => (
        // Keyed by position: a bar table or pick-list may hold the same value twice.
        <option key={i} value={c.value}>
          {c.label}
        </option>
      ))}
    </select>
  );
}

/**
 * The duplicate mark ⧉ (two joined squares), drawn: neither the bundled faces
 * nor the usual Linux fonts have the character.
 */
const DuplicateMark = () => (
  <svg viewBox="0 0 16 16" width="14" height="14" aria-hidden="true">
    <rect x="1.5" y="1.5" width="9" height="9" rx="1" fill="none" stroke="currentColor" strokeWidth="1.4" />
    <rect x="5.5" y="5.5" width="9" height="9" rx="1" fill="none" stroke="currentColor" strokeWidth="1.4" />
  </svg>
);

interface CellProps {
  row: Row;
  col: GridColumn;
  diameters: readonly number[];
  onEdit: (key: string, value: unknown) => void;
}

function InputCell({ row, col, diameters, onEdit }: CellProps) {
  const value = cell_value(row, col);
  const label = col.group ? `${col.group} ${col.label}` : col.label;
  const pick = (text: string) => onEdit(col.key, chosen_value(col, text));
  switch (col.kind) {
    case 'num':
      return (
        <NumberInput
          value={typeof value === 'number' ? value : null}
          aria-label={label}
          onChange={(n) => onEdit(col.key, n)}
        />
      );
    case 'dia':
      return <Select choices={dia_choices(diameters, value)} value={choice_value(col, value)} label={label} onPick={pick} />;
    case 'bool':
      return <Select choices={BOOL_CHOICES} value={choice_value(col, value)} label={label} onPick={pick} />;
    case 'select':
      return <Select choices={select_choices(col, value)} value={choice_value(col, value)} label={label} onPick={pick} />;
    default:
      return (
        <input
          className="field cell-field"
          type="text"
          value={typeof value === 'string' ? value : ''}
          aria-label={label}
          onChange={(e) => onEdit(col.key, e.target.value)}
        />
      );
  }
}

interface RowProps {
  row: Row;
  index: number;
  cols: GridColumn[];
  texts: RowTexts;
  result_count: number;
  diameters: readonly number[];
  selected: boolean;
  onEdit: (index: number, key: string, value: unknown) => void;
  onDuplicate: (index: number) => void;
  onDelete: (index: number) => void;
  rowAction?: (index: number, row: Row) => ReactNode;
}

/** One body row; drawn again only when one of its own properties changes. */
const GridRow = memo(function GridRow(props: RowProps) {
  const { row, index, cols, texts, result_count, diameters, selected, onEdit, onDuplicate, onDelete, rowAction } = props;
  const check = texts?.[result_count] ?? '';
  const warning = texts !== null && is_warning(check);
  const edit = (key: string, value: unknown) => onEdit(index, key, value);
  return (
    <tr data-row={index} className={selected ? 'selected' : undefined} aria-selected={selected || undefined}>
      <td className={warning ? 'row-num warn-row' : 'row-num'}>
        <span className="num">{index + 1}</span>
      </td>
      {cols.map((col) => (
        <td key={col.key}>
          <InputCell row={row} col={col} diameters={diameters} onEdit={edit} />
        </td>
      ))}
      {Array.from({ length: result_count }, (_, i) => (
        <td key={`r${i}`} className="result-cell num">
          {texts ? texts[i] : '—'}
        </td>
      ))}
      {result_count > 0 && (
        <td className={texts === null ? 'check-cell' : warning ? 'check-cell check-warn' : 'check-cell check-ok'}>
          {texts === null ? '—' : check}
        </td>
      )}
      <td className="row-actions">
        {rowAction?.(index, row)}
        <button type="button" className="icon-button" title="تكرار الصف" aria-label="تكرار الصف" onClick={() => onDuplicate(index)}>
          <DuplicateMark />
        </button>
        <button type="button" className="icon-button danger" title="حذف الصف" aria-label="حذف الصف" onClick={() => onDelete(index)}>
          ✕
        </button>
      </td>
    </tr>
  );
});

/** An editable table of element rows with the calculated quantities and status of each beside it. */
export function DataGrid(props: DataGridProps) {
  const { rows, cols, out, check, diameters, newRow, hasResults, rowAction, selected = null } = props;
  const latest = useLatest(props);
  const [body, set_body] = useState<HTMLTableSectionElement | null>(null);
  const scroller = useRef<HTMLDivElement>(null);
  const drawn = useRowWindow(body, rows.length, GRID_VIEW_SHARE);
  const { first, end, row_height } = drawn;
  const show_end = useRef(false);

  // Stable across renders, so rows that did not change are not drawn again.
  const on_edit = useCallback((index: number, key: string, value: unknown) => {
    const { rows: now, onChange } = latest.current;
    onChange(edit_row(now, index, key, value));
  }, [latest]);
  const on_duplicate = useCallback((index: number) => {
    const { rows: now, onChange } = latest.current;
    onChange(duplicate_row(now, index));
  }, [latest]);
  const on_delete = useCallback((index: number) => {
    const { rows: now, onChange } = latest.current;
    onChange(delete_row(now, index));
  }, [latest]);

  const texts = useRowTexts(out, check, first, end, hasResults);
  const keys = useMemo(() => row_keys(rows), [rows]);
  const runs = useMemo(() => heading_runs(cols), [cols]);
  const totals = useMemo(
    () => out.map((col) => (col.total && hasResults ? format_number(column_total(col, rows.length), col.d ?? 3) : '')),
    [out, hasResults, rows.length],
  );

  // The scrolling view shows the selected row in its middle, and the page shows the row.
  useEffect(() => {
    if (selected === null) return;
    const timer = setTimeout(() => {
      const view = scroller.current;
      if (view && view.clientHeight > 0) view.scrollTop = Math.max(0, selected * row_height - (view.clientHeight - row_height) / 2);
      const row = () => view?.querySelector(`tbody tr[data-row="${selected}"]`);
      const bring = () => row()?.scrollIntoView?.({ block: 'center' });
      if (row()) bring();
      else requestAnimationFrame(bring);
    }, SCROLL_DELAY_MS);
    return () => clearTimeout(timer);
    // eslint-disable-next-line react-hooks/exhaustive-deps -- row_height only changes once, when the first row is measured
  }, [selected]);

  // A row added at the end is brought into the view.
  useLayoutEffect(() => {
    if (!show_end.current || !scroller.current) return;
    show_end.current = false;
    scroller.current.scrollTop = scroller.current.scrollHeight;
  }, [rows.length]);

  function add() {
    show_end.current = true;
    latest.current.onChange(append_row(latest.current.rows, newRow()));
  }

  const has_out = out.length > 0;
  const span = 1 + cols.length + out.length + (has_out ? 1 : 0) + 1;
  const widths = useMemo(
    () => [
      NUMBER_WIDTH,
      ...cols.map(column_width),
      ...out.map(() => RESULT_WIDTH),
      ...(out.length > 0 ? [CHECK_WIDTH] : []),
      ACTIONS_WIDTH + (rowAction ? ROW_ACTION_WIDTH : 0),
    ],
    [cols, out, rowAction],
  );

  return (
    <>
      <div className="grid-scroll" ref={scroller}>
        <table className="grid fixed" style={{ width: widths.reduce((a, b) => a + b, 0) }}>
          <colgroup>
            {widths.map((w, i) => (
              <col key={i} style={{ width: w }} />
            ))}
          </colgroup>
          <thead>
            {has_group_heading(runs) && (
              <tr className="group-heads">
                <th />
                {runs.map((run, i) => (
                  <th key={i} colSpan={run.span}>
                    {run.label}
                  </th>
                ))}
                {has_out && (
                  <th className="result-head" colSpan={out.length + 1}>
                    النتائج
                  </th>
                )}
                <th />
              </tr>
            )}
            <tr>
              <th>م</th>
              {cols.map((col) => (
                <th key={col.key}>
                  {col.label}
                  {col.unit && <small className="unit">{col.unit}</small>}
                </th>
              ))}
              {out.map((col, i) => (
                <th key={i} className="result-head">
                  {col.label}
                  {col.unit && <small className="unit">{col.unit}</small>}
                </th>
              ))}
              {has_out && (
                <th className="result-head">
                  تحقق
                </th>
              )}
              <th />
            </tr>
          </thead>
          <tbody ref={set_body}>
            {rows.length === 0 ? (
              <tr>
                <td className="grid-empty" colSpan={span}>
                  لا توجد صفوف بعد — اضغط «إضافة صف».
                </td>
              </tr>
            ) : (
              <WindowedRows drawn={drawn} count={rows.length} span={span}>
                {rows.slice(first, end).map((row, offset) => {
                  const i = first + offset;
                  return (
                    <GridRow
                      key={keys[i]}
                      row={row}
                      index={i}
                      cols={cols}
                      texts={texts.get(i) ?? null}
                      result_count={out.length}
                      diameters={diameters}
                      selected={i === selected}
                      onEdit={on_edit}
                      onDuplicate={on_duplicate}
                      onDelete={on_delete}
                      rowAction={rowAction}
                    />
                  );
                })}
              </WindowedRows>
          )}
          </tbody>
          {rows.length > 0 && out.some((col) => col.total) && (
            <tfoot>
              <tr>
                <td />
                <td colSpan={cols.length}>الإجمالي</td>
                {totals.map((text, i) => (
                  <td key={i} className="result-cell num">
                    {text}
                  </td>
                ))}
                <td />
                <td />
              </tr>
            </tfoot>
          )}
        </table>
      </div>
      <button type="button" className="btn btn-ghost btn-sm add-row" onClick={add}>
        + إضافة صف
      </button>
    </>
  );
}
