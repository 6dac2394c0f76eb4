import type { ReactNode } from 'react';
import type { RowWindow } from './use_row_window';

/** Stands for the rows of a long table above or below the view that are not drawn. */
const Spacer = ({ height, span }: { height: number; span: number }) => (
  <tr className="spacer" aria-hidden="true" style={{ height }}>
    <td colSpan={span} />
  </tr>
);

/**
 * The rows drawn of a long table's `count` (`drawn`), between spacers
 * that take the height of the rows above and below them; `span` is the
 * table's column count.
 */
export function WindowedRows({ drawn, count, span, children }: { drawn: RowWindow; count: number; span: number; children: ReactNode }) {
  const { first, end, row_height } = drawn;
  return (
    <>
      {first > 0 && <Spacer height={first * row_height} span={span} />}
      {children}
      {end < count && <Spacer height={(count - end) * row_height} span={span} />}
    </>
  );
}
