// Which rows of a long table to draw: those in view and a few around them. A
// thousand rows of inputs, drop-downs or buttons are too many for the browser
// to lay out and paint on every keystroke; a few dozen are not. The rows
// scroll in the nearest scrolling element around the table: a grid's own
// view, or the page's column.
import { useLayoutEffect, useState } from 'react';
import { scrolling_parent } from './scrolling_parent';

/** Rows drawn above and below the view, so that scrolling rarely shows an empty band. */
const OVERSCAN = 12;
/** The row height until one is measured. */
const DEFAULT_ROW_HEIGHT = 40;

export interface RowWindow {
  first: number;
  /** One past the last row drawn. */
  end: number;
  row_height: number;
}

interface View {
  /** Where the view's top lies from the first row's top (negative while the rows start below it). */
  top: number;
  /** null until measured; 0 where nothing is laid out or nothing scrolls. */
  height: number | null;
  row_height: number;
}

/**
 * The rows to draw of a table body (`body`, once it is in the page) holding
 * `count` rows, each marked data-row. Until the view is measured, the rows
 * drawn fill the highest view they can have, `view_share` of the window's
 * height, and the rows below it: fewer would leave a view that takes its
 * height from its rows short of its height, and its measure short of the
 * rows it shows; each row more is drawn and laid out only to be taken away
 * again before the first paint. Where nothing is laid out or nothing scrolls
 * (as in tests) every row is drawn.
 */
export function useRowWindow(body: HTMLTableSectionElement | null, count: number, view_share: number): RowWindow {
  const [view, set_view] = useState<View>({ top: 0, height: null, row_height: DEFAULT_ROW_HEIGHT });
  // Read again whenever the rows change, before they are painted: rows fewer
  // than the view was scrolled past (a search in a long list seen near its
  // end) would otherwise be painted as none until the next scroll.
  useLayoutEffect(() => {
    if (!body) return;
    const scroller = scrolling_parent(body);
    if (!scroller) {
      set_view((v) => (v.height === 0 ? v : { ...v, height: 0 }));
      return;
    }
    let frame = 0;
    const read = () => {
      frame = 0;
      const measured = body.querySelector('tr[data-row]')?.getBoundingClientRect().height;
      const next = {
        top: scroller.getBoundingClientRect().top + scroller.clientTop - body.getBoundingClientRect().top,
        height: scroller.clientHeight,
        row_height: measured && measured > 0 ? measured : DEFAULT_ROW_HEIGHT,
      };
      set_view((v) => (v.top === next.top && v.height === next.height && v.row_height === next.row_height ? v : next));
    };
    const later = () => {
      if (frame === 0) frame = requestAnimationFrame(read);
    };
    read();
    scroller.addEventListener('scroll', later, { passive: true });
    const resize = typeof ResizeObserver === 'undefined' ? null : new ResizeObserver(later);
    resize?.observe(scroller);
    return () => {
      scroller.removeEventListener('scroll', later);
      resize?.disconnect();
      if (frame !== 0) cancelAnimationFrame(frame);
    };
  }, [body, count]);

  if (view.height === null) {
    const rows = Math.ceil((window.innerHeight * view_share) / view.row_height) + OVERSCAN;
    return { first: 0, end: Math.min(count, rows), row_height: view.row_height };
  }
  if (view.height === 0) return { first: 0, end: count, row_height: view.row_height };
  const first = Math.max(0, Math.min(count, Math.floor(view.top / view.row_height) - OVERSCAN));
  const end = Math.max(first, Math.min(count, Math.ceil((view.top + view.height) / view.row_height) + OVERSCAN));
  return { first, end, row_height: view.row_height };
}
