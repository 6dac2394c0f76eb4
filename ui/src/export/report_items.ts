import type { ReactNode } from 'react';

/** One piece of the report's flow, as it is measured and then placed on a sheet. */
export type ReportItem =
  | { kind: 'block'; node: ReactNode; keep_with_next?: boolean; break_before?: boolean }
  | {
      kind: 'table';
      head: ReactNode;
      rows: ReactNode[];
      foot?: ReactNode;
      compact?: boolean;
      break_before?: boolean;
    };
