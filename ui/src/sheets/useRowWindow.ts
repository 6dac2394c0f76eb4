// Which rows of a long grid to draw: those in its scrolling view and a few
// around them. A thousand rows of inputs and drop-downs are too many for the
// browser to lay out and paint on every keystroke; a few dozen are not.
import { useLayoutEffect, useState, type RefObject } from 'react';

/** Rows drawn above and below the view, so that scrolling rarely shows an empty band. */
const OVERSCAN = 12;
/** The row height until one is measured. */
export const DEFAULT_ROW_HEIGHT = 40;
/** The most of the window's height the grid's view takes (.grid-scroll's max-height). */
const VIEW_SHARE = 0.7;

/**
 * Rows drawn before the view is measured: enough to fill the highest view the
 * grid can have, and the rows below it. Fewer would leave the view short of
 * its height, and its measure short of the rows it shows; each row more is
 * drawn and laid out only to be taken away again before the first paint.
 */
function first_rows(): number {
  return Math.ceil((window.innerHeight * VIEW_SHARE) / DEFAULT_ROW_HEIGHT) + OVERSCAN;
}

export interface RowWindow {
  first: number;
  /** One past the last row drawn. */
  end: number;
  row_height: number;
}

interface View {
  top: number;
  /** null until measured; 0 where nothing is laid out. */
  height: number | null;
  row_height: number;
}

/**
 * The rows to draw for a scrolling element holding `count` rows. The first
 * drawing, before the element is measured, takes the first rows; where
 * nothing is laid out (as in tests) every row is drawn.
 */
export function useRowWindow(scroller: RefObject<HTMLElement | null>, count: number): RowWindow {
  const [view, set_view] = useState<View>({ top: 0, height: null, row_height: DEFAULT_ROW_HEIGHT });

  useLayoutEffect(() => {
    const element = scroller.current;
    if (!element) return;
    let frame = 0;
    const read = () => {
      frame = 0;
      const row = element.querySelector('tbody tr[data-row]');
      const measured = row?.getBoundingClientRect().height;
      const next = {
        top: element.scrollTop,
        height: element.clientHeight,
        row_height: measured && measured > 0 ? measured : DEFAULT_ROW_HEIGHT,
      };
      set_view((v) => (v.top === next.top && v.height === next.height && v.row_height === next.row_height ? v : next));
    };
    const later = () => {
      if (frame === 0) frame = requestAnimationFrame(read);
    };
    read();
    element.addEventListener('scroll', later, { passive: true });
    const resize = typeof ResizeObserver === 'undefined' ? null : new ResizeObserver(later);
    resize?.observe(element);
    return () => {
      element.removeEventListener('scroll', later);
      resize?.disconnect();
      if (frame !== 0) cancelAnimationFrame(frame);
    };
  }, [scroller]);

  if (view.height === null) return { first: 0, end: Math.min(count, first_rows()), row_height: view.row_height };
  if (view.height === 0) return { first: 0, end: count, row_height: view.row_height };
  const first = Math.max(0, Math.min(count, Math.floor(view.top / view.row_height) - OVERSCAN));
  const end = Math.min(count, Math.ceil((view.top + view.height) / view.row_height) + OVERSCAN);
  return { first, end, row_height: view.row_height };
}
