import { type ReactNode, useEffect, useLayoutEffect, useMemo, useRef, useState } from 'react';
import { BrandInfo } from '../brand/brand';
import type { Project } from '../model/project';
import type { CalcResult } from '../model/results';
import { mark } from './marks';
import { type FlowItem, type Piece, paginate } from './paginate';
import { load_report_fonts } from './report_fonts';
import { report_flow } from './report_flow';
import type { ReportItem } from './report_items';
import './report.css';

interface Props {
  project: Project;
  results: CalcResult;
  /** Called once the sheets are laid out in their final fonts. */
  onReady?: () => void;
}

const PX_PER_MM = 96 / 25.4;
/** The sheet's inner height: 296 mm less 12 mm above and 16 mm below, with a pixel spare for rounding. */
export const SHEET_INNER_PX = (296 - 12 - 16) * PX_PER_MM - 2;

interface Layout {
  flow: FlowItem[];
  sheets: Piece[][];
  /** Column widths of each table, measured on the whole table, so every piece keeps them. */
  widths: (number[] | null)[];
}

const height = (el: Element | null | undefined) => (el ? el.getBoundingClientRect().height : 0);

function measure(root: HTMLElement, items: ReportItem[]): Omit<Layout, 'sheets'> {
  const flow: FlowItem[] = [];
  const widths: (number[] | null)[] = [];
  Array.from(root.children).forEach((el, i) => {
    const item = items[i];
    if (item.kind === 'block') {
      flow.push({ kind: 'block', height: height(el), keep_with_next: item.keep_with_next, break_before: item.break_before });
      widths.push(null);
      return;
    }
    const table = el.querySelector('table')!;
    const head = height(table.tHead);
    const rows = Array.from(table.tBodies[0]?.rows ?? [], height);
    const foot = height(table.tFoot);
    // Space around the table (its gap below) travels with its head.
    const around = Math.max(0, height(el) - head - foot - rows.reduce((a, b) => a + b, 0));
    flow.push({ kind: 'table', head: head + around, rows, foot, break_before: item.break_before });
    const first = table.tHead?.rows[0] ?? table.tBodies[0]?.rows[0];
    widths.push(first ? Array.from(first.cells, (cell) => cell.getBoundingClientRect().width) : null);
  });
  return { flow, widths };
}

function TablePiece({ item, widths, from, to, foot }: {
  item: Extract<ReportItem, { kind: 'table' }>;
  widths?: number[] | null;
  from?: number;
  to?: number;
  foot?: boolean;
}) {
  return (
    <div className="r-piece r-table-wrap">
      <table className={item.compact ? 'r-table r-compact' : 'r-table'} style={widths ? { tableLayout: 'fixed' } : undefined}>
        {widths && (
          <colgroup>
            {widths.map((w, i) => (
              <col key={i} style={{ width: w }} />
            ))}
          </colgroup>
        )}
        {item.head && <thead>{item.head}</thead>}
        <tbody>{item.rows.slice(from ?? 0, to ?? item.rows.length)}</tbody>
        {(foot ?? true) && item.foot && <tfoot>{item.foot}</tfoot>}
      </table>
    </div>
  );
}

function Sheet({ children, footer }: { children: ReactNode; footer: string }) {
  return (
    <section className="r-sheet">
      <div className="r-sheet-body r-text">{children}</div>
      <footer className="r-footer">{footer}</footer>
    </section>
  );
}

/**
 * The A4 report: the flow is drawn once to be measured in its final fonts,
 * then cut into sheets that each carry their own margins and footer.
 */
export function PrintReport({ project, results, onReady }: Props) {
  const items = useMemo(() => report_flow(project, results), [project, results]);
  const [layout, set_layout] = useState<Layout | null>(null);
  const [fonts_in, set_fonts_in] = useState(false);
  const measuring = useRef<HTMLDivElement>(null);
  const footer = `${BrandInfo.name} | ${BrandInfo.nameAr} — ${BrandInfo.tagline} — ${project.info.name ?? ''}`;

  useEffect(() => {
    let live = true;
    set_layout(null);
    set_fonts_in(false);
    load_report_fonts(`${measuring.current?.textContent ?? ''}${footer}`).then(() => {
      mark('report-fonts');
      if (live) set_fonts_in(true);
    });
    return () => {
      live = false;
    };
  }, [items, footer]);

  useLayoutEffect(() => {
    if (!fonts_in || layout || !measuring.current) return;
    const measured = measure(measuring.current, items);
    set_layout({ ...measured, sheets: paginate(measured.flow, SHEET_INNER_PX) });
    mark('report-measured');
  }, [fonts_in, layout, items]);

  useEffect(() => {
    if (!layout) return;
    mark('report-sheets');
    onReady?.();
    // eslint-disable-next-line react-hooks/exhaustive-deps -- onReady is called once per layout
  }, [layout]);

  if (!layout) {
    return (
      <div className="r-measure" aria-hidden="true">
        <div className="r-flow r-text" ref={measuring}>
          {items.map((item, i) =>
            item.kind === 'block' ? <div key={i} className="r-piece">{item.node}</div> : <TablePiece key={i} item={item} />,
          )}
        </div>
      </div>
    );
  }
  return (
    <div className="r-sheets">
      {layout.sheets.map((pieces, s) => (
        <Sheet key={s} footer={footer}>
          {pieces.map((piece) => {
            const item = items[piece.item];
            const key = `${piece.item}-${piece.from ?? 0}`;
            return item.kind === 'block' ? (
              <div key={key} className="r-piece">{item.node}</div>
            ) : (
              <TablePiece key={key} item={item} widths={layout.widths[piece.item]} from={piece.from} to={piece.to} foot={piece.foot} />
            );
          })}
        </Sheet>
      ))}
    </div>
  );
}
