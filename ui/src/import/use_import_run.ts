import { useEffect, useRef, useState } from 'react';
import type { Project } from '../model/project';
import type { ImportInput, ImportRun } from '../model/records';
import { import_run } from '../native/commands';
import { error_text } from '../native/error_text';
import { keep_equal } from '../shared/keep_equal';
import { useLatest } from '../shared/use_latest';

/** How long the inputs must rest before a run: typing in the office fields sends one run, not one per key. */
export const RUN_DELAY_MS = 250;

interface Handlers {
  /** A reply that is still the latest: the screen takes its maps when it has none. */
  taken: (run: ImportRun) => void;
  show_error: (text: string) => void;
}

/**
 * The import run of the latest inputs: a run 250 ms after each change of the
 * project or the input, but at once for the first input after none (files
 * just fetched or picked, which nobody types); none while `input` is null,
 * which clears the run.
 * Runs may overlap; only the reply of the newest one is taken, a stale reply
 * or failure is dropped. A reply keeps every part equal to the run shown
 * (`keep_equal`). `pending` is set while a newer run than the one shown is
 * waiting or under way.
 */
export function useImportRun(project: Project, input: ImportInput | null, handlers: Handlers) {
  const [run, set_run] = useState<ImportRun | null>(null);
  const [pending, set_pending] = useState(false);
  const counter = useRef(0);
  const had_input = useRef(false);
  const latest = useLatest(handlers);

  useEffect(() => {
    const mine = ++counter.current;
    const delay = had_input.current ? RUN_DELAY_MS : 0;
    had_input.current = input !== null;
    if (input === null) {
      set_run(null);
      set_pending(false);
      return;
    }
    set_pending(true);
    const timer = setTimeout(() => {
      import_run(project, input).then(
        (reply) => {
          if (mine !== counter.current) return;
          // The parts equal to the run shown stay the same objects: their views are not redrawn.
          set_run((shown) => keep_equal(shown, reply));
          set_pending(false);
          latest.current.taken(reply);
        },
        (e: unknown) => {
          if (mine !== counter.current) return;
          set_pending(false);
          latest.current.show_error(error_text(e));
        },
      );
    }, delay);
    return () => clearTimeout(timer);
  }, [project, input, latest]);

  // Once unmounted, no reply is taken.
  useEffect(() => () => void ++counter.current, []);

  return { run, pending };
}
