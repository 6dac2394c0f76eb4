// Splits the report's flow into A4 sheets from measured heights. The web
// view's own page breaks cannot be trusted (rows split or vanish at a page
// edge, table heads do not repeat), so every sheet is laid out here.

/** An unbreakable piece; a heading is kept with what follows it. */
export interface BlockItem {
  kind: 'block';
  height: number;
  keep_with_next?: boolean;
  /** Starts a new sheet unless the current one is still empty. */
  break_before?: boolean;
}

/** A table whose head repeats on every sheet it spans; its foot ends its last piece. */
export interface TableItem {
  kind: 'table';
  head: number;
  rows: number[];
  foot: number;
  break_before?: boolean;
}

export type FlowItem = BlockItem | TableItem;

export interface Piece {
  item: number;
  /** For a table: the rows [from, to) under the repeated head, and whether the foot follows. */
  from?: number;
  to?: number;
  foot?: boolean;
}

/** What must stand on the same sheet as the start of item i. */
function lead_height(items: FlowItem[], i: number): number {
  const item = items[i];
  if (!item) return 0;
  if (item.kind === 'table') return item.head + (item.rows[0] ?? 0) + (item.rows.length <= 1 ? item.foot : 0);
  return item.height + (item.keep_with_next ? lead_height(items, i + 1) : 0);
}

export function paginate(items: FlowItem[], sheet_height: number): Piece[][] {
  const sheets: Piece[][] = [[]];
  let used = 0;
  const sheet = () => sheets[sheets.length - 1];
  const next_sheet = () => {
    sheets.push([]);
    used = 0;
  };
  // Moves on unless the sheet is empty: what cannot fit on an empty sheet stays and overflows.
  const make_room = (need: number) => {
    if (sheet().length > 0 && used + need > sheet_height) next_sheet();
  };

  items.forEach((item, i) => {
    if (item.break_before && sheet().length > 0) next_sheet();
    if (item.kind === 'block') {
      make_room(lead_height(items, i));
      sheet().push({ item: i });
      used += item.height;
      return;
    }
    const last = item.rows.length - 1;
    const cost = (r: number) => item.rows[r] + (r === last ? item.foot : 0);
    if (item.rows.length === 0) {
      make_room(item.head + item.foot);
      sheet().push({ item: i, from: 0, to: 0, foot: true });
      used += item.head + item.foot;
      return;
    }
    let r = 0;
    while (r <= last) {
      make_room(item.head + cost(r));
      const from = r;
      used += item.head;
      // At least one row under each head, so an oversized row cannot stall the loop.
      do {
        used += cost(r);
        r++;
      } while (r <= last && used + cost(r) <= sheet_height);
      sheet().push({ item: i, from, to: r, foot: r > last });
      if (r <= last) next_sheet();
    }
  });
  return sheets;
}
