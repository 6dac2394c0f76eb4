import { createPortal } from 'react-dom';
import { PrintReport } from './PrintReport';
import type { PrintJob } from './use_export_flows';

/**
 * The report alone in the window, beside the working frame rather than inside
 * it, so the frame can be hidden while it prints.
 */
export function PrintHost({ job, onReady }: { job: PrintJob; onReady: (job: PrintJob) => void }) {
  return createPortal(
    <div className="print-host">
      <PrintReport project={job.project} results={job.results} onReady={() => onReady(job)} />
    </div>,
    document.body,
  );
}
