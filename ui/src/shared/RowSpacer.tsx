/** Stands for the rows of a long table above or below the view that are not drawn. */
export const RowSpacer = ({ height, span }: { height: number; span: number }) => (
  <tr className="spacer" aria-hidden="true" style={{ height }}>
    <td colSpan={span} />
  </tr>
);
