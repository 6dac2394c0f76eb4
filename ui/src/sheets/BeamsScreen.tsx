import { useCallback, useMemo, useState } from 'react';
import type { Project } from '../model/project';
import type { CalcResult } from '../model/results';
import { useLatest } from '../shared/use_latest';
import {
  BeamColumns, BeamPartColumns, BeamPartKindLabels, BeamPartKinds, beam_outputs, beam_result_columns, first_selection,
  new_beam, new_part, part_result_columns, shown_selection,
} from './beams';
import { list_of } from './columns';
import { DataGrid } from './DataGrid';
import { append_row, replace_row } from './grid_model';
import type { Row } from './grid_types';
import { NO_RESULTS_NOTE, bar_diameters } from './SheetScreen';

export interface BeamsScreenProps {
  project: Project;
  /** The latest calculation of the project; null while there is none. */
  results: CalcResult | null;
  onChange: (project: Project) => void;
  /**
   * The index of a beam to select, scroll to and shade (a review finding
   * followed to its row); null or absent for none. The screen opens on it,
   * and selects it again whenever it changes to another index.
   */
  focusRow?: number | null;
}

const BEAMS_HINT =
  'الكمرة البسيطة: صف واحد بطولها. الكمرة المستمرة: اضغط «البحور» وأضف ركيزة ثم بحر ثم ركيزة… بالترتيب. القطاع والحديد المستمر والكانات تُكتب في صف الكمرة، والطول يُحسب من مجموع البحور والركائز. الخرسانة تُخصم منها سُمك البلاطة.';
const PARTS_NOTE =
  'بالترتيب من طرف لطرف. اترك طول الإضافي فارغاً ليُحسب تلقائياً (الركيزة: العرض + 0.33 × البحرين المجاورين، البحر: 0.8 × طوله)';

type BeamRow = Row & { parts?: Row[]; mark?: unknown };

/** The beams grid and, under it, the supports, spans and cantilevers of the selected beam. */
export function BeamsScreen({ project, results, onChange, focusRow = null }: BeamsScreenProps) {
  const beams = list_of(project.beams as BeamRow[] | undefined);
  const settings = project.settings;
  const [selected, set_selected] = useState(() => first_selection(focusRow, beams.length));
  const [seen_focus, set_seen_focus] = useState(focusRow);
  if (focusRow !== seen_focus) {
    set_seen_focus(focusRow);
    if (focusRow !== null) set_selected(focusRow);
  }
  const shown = shown_selection(selected, beams.length);

  const outputs = useMemo(() => beam_outputs(results), [results]);
  const beam_cols = useMemo(() => BeamColumns(settings), [settings]);
  const part_cols = useMemo(() => BeamPartColumns(settings), [settings]);
  const diameters = useMemo(() => bar_diameters(settings), [settings]);
  const beam_out = useMemo(() => beam_result_columns(outputs), [outputs]);
  const beam_check = useCallback((i: number) => outputs[i]?.beam?.check, [outputs]);
  const part_results = useMemo(() => (shown === null ? [] : list_of(outputs[shown]?.parts)), [outputs, shown]);
  const part_out = useMemo(() => part_result_columns(part_results), [part_results]);
  const part_check = useCallback((j: number) => part_results[j]?.check, [part_results]);

  const latest = useLatest({ project, onChange, shown });
  const change_beams = useCallback(
    (next: Row[]) => latest.current.onChange({ ...latest.current.project, beams: next as unknown as Project['beams'] }),
    [latest],
  );
  // Replaces the parts of the selected beam only.
  const change_parts = useCallback(
    (parts: Row[]) => {
      const { project: now, onChange: change, shown: index } = latest.current;
      const list = list_of(now.beams as BeamRow[] | undefined);
      if (index === null || !list[index]) return;
      change({ ...now, beams: replace_row(list, index, { ...list[index], parts }) as unknown as Project['beams'] });
    },
    [latest],
  );

  // Stable while the selection stays, so typing in one beam does not redraw the others.
  const parts_button = useCallback(
    (i: number, row: Row) => (
      <button
        type="button"
        className={i === shown ? 'btn btn-primary btn-sm' : 'btn btn-ghost btn-sm'}
        title="ركائز وبحور الكمرة"
        onClick={() => set_selected(i)}
      >
        البحور ({list_of((row as BeamRow).parts).length})
      </button>
    ),
    [shown],
  );

  const beam = shown === null ? null : beams[shown];
  const parts = list_of(beam?.parts);
  const mark = typeof beam?.mark === 'string' && beam.mark !== '' ? beam.mark : String((shown ?? 0) + 1);

  return (
    <>
      <section className="card sheet-card">
        <p className="hint">{BEAMS_HINT}</p>
        {!results && <p className="hint warn-text">{NO_RESULTS_NOTE}</p>}
        <DataGrid
          rows={beams}
          cols={beam_cols}
          out={beam_out}
          check={beam_check}
          diameters={diameters}
          newRow={new_beam}
          onChange={change_beams}
          hasResults={results !== null}
          rowAction={parts_button}
          selected={shown}
        />
      </section>
      {beam && (
        <section className="card sheet-card beam-parts" aria-label="ركائز وبحور الكمرة">
          <h2>
            ركائز وبحور الكمرة «<span className="num">{mark}</span>»
          </h2>
          <p className="hint">{PARTS_NOTE}</p>
          <div className="part-buttons">
            {BeamPartKinds.map((kind) => (
              <button
                key={kind}
                type="button"
                className="btn btn-ghost btn-sm"
                onClick={() => change_parts(append_row(parts, new_part(kind)))}
              >
                + {BeamPartKindLabels[kind]}
              </button>
            ))}
          </div>
          <DataGrid
            rows={parts}
            cols={part_cols}
            out={part_out}
            check={part_check}
            diameters={diameters}
            newRow={new_part}
            onChange={change_parts}
            hasResults={results !== null}
          />
        </section>
      )}
    </>
  );
}
