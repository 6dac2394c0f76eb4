import { useEffect, useRef, useState } from 'react';
import type { Project } from '../model/project';
import type { CalcResult, Review } from '../model/results';
import { calculate, review as review_project } from '../native/commands';
import { error_text } from '../native/error_text';

export const CALC_DELAY_MS = 200;

/**
 * Keeps the calculation and the review of the open content current: each
 * change restarts a short timer so a burst of typing is sent once, and an
 * answer is applied only while it belongs to the latest content sent.
 */
export function useLiveCalculation(project: Project | null, show_error: (text: string) => void) {
  // The results with the content they were computed for.
  const [calculated, set_calculated] = useState<{ project: Project; results: CalcResult } | null>(null);
  const [review, set_review] = useState<Review | null>(null);
  const latest = useRef(0);

  function reset() {
    latest.current++;
    set_calculated(null);
    set_review(null);
  }

  useEffect(() => {
    if (!project) {
      reset();
      return;
    }
    const timer = setTimeout(() => {
      const sent = ++latest.current;
      const still_latest = () => sent === latest.current;
      calculate(project).then(
        (results) => still_latest() && set_calculated(results ? { project, results } : null),
        (e) => still_latest() && show_error(error_text(e)),
      );
      review_project(project).then(
        (r) => still_latest() && set_review(r),
        () => still_latest() && set_review(null),
      );
    }, CALC_DELAY_MS);
    return () => clearTimeout(timer);
    // eslint-disable-next-line react-hooks/exhaustive-deps -- show_error is a state setter and never changes
  }, [project]);

  const results = calculated?.results ?? null;
  /** Results only when they were computed for exactly this content. */
  const results_of = (content: Project) => (calculated?.project === content ? calculated.results : null);
  return { results, review, reset, results_of };
}
