import { useEffect, useRef, useState } from 'react';
import type { Project } from '../model/project';
import type { CalcResult } from '../model/results';
import { export_excel, pick_pdf_path, print_pdf } from '../native/commands';
import { error_text } from '../native/error_text';
import { mark } from './marks';
import { warm_report_fonts } from './report_fonts';

export const WAIT_FOR_RESULTS = 'انتظر حتى تنتهي الحسابات ثم أعد المحاولة.';

/** A report being printed: the content and the results of that very content. */
export interface PrintJob {
  id: number;
  path: string;
  project: Project;
  results: CalcResult;
}

interface Sources {
  /** The open project's content now, or null. */
  project: () => Project | null;
  /** Results computed for exactly that content, or null while none are. */
  results_of: (project: Project) => CalcResult | null;
  show_error: (text: string) => void;
}

const next_frame = () => new Promise<void>((resolve) => requestAnimationFrame(() => resolve()));

/** The Excel and PDF exports, the path of the last one, and the report being printed. */
export function useExportFlows({ project, results_of, show_error }: Sources) {
  const [exported_path, set_exported_path] = useState<string | null>(null);
  const [job, set_job] = useState<PrintJob | null>(null);
  const latest_job = useRef(0);

  // A root that goes away drops whatever answer is still on its way.
  useEffect(
    () => () => {
      latest_job.current++;
    },
    [],
  );

  async function run_excel() {
    const content = project();
    if (!content) return;
    try {
      const path = await export_excel(content);
      if (path !== null) set_exported_path(path);
    } catch (e) {
      show_error(error_text(e));
    }
  }

  async function run_pdf() {
    const content = project();
    if (!content) return;
    let path: string | null;
    warm_report_fonts();
    try {
      path = await pick_pdf_path(content.info.name ?? '');
    } catch (e) {
      show_error(error_text(e));
      return;
    }
    if (path === null) return;
    mark('pdf-path');
    // Checked after the dialog: the content may have changed while it was open.
    const now = project();
    const results = now && results_of(now);
    if (!now || !results) {
      show_error(WAIT_FOR_RESULTS);
      return;
    }
    set_job({ id: ++latest_job.current, path, project: now, results });
  }

  /** The report of `printing` is drawn in its fonts: two frames more, then print it. */
  async function report_ready(printing: PrintJob) {
    await next_frame();
    await next_frame();
    let failure: string | null = null;
    mark('print-pdf');
    try {
      await print_pdf(printing.path);
    } catch (e) {
      failure = error_text(e);
    }
    mark('printed');
    if (printing.id !== latest_job.current) return;
    if (failure === null) set_exported_path(printing.path);
    else show_error(failure);
    set_job(null);
  }

  return { exported_path, set_exported_path, job, run_excel, run_pdf, report_ready };
}
