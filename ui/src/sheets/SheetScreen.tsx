import { useCallback, useMemo } from 'react';
import type { Project, Settings } from '../model/project';
import type { CalcResult } from '../model/results';
import { useLatest } from '../shared/use_latest';
import { BackfillPanel } from './BackfillPanel';
import { BlockSummary } from './BlockSummary';
import { list_of } from './columns';
import { DataGrid } from './DataGrid';
import type { Row, SheetDef } from './grid_types';

export interface SheetScreenProps {
  def: SheetDef;
  project: Project;
  /** The latest calculation of the project; null while there is none. */
  results: CalcResult | null;
  onChange: (project: Project) => void;
  /**
   * The index of a row to scroll to and shade (a review finding followed to
   * its row); null or absent for none. Scrolled to again whenever it changes.
   */
  focusRow?: number | null;
}

export const NO_RESULTS_NOTE = 'الحسابات وعمود «تحقق» تعمل داخل البرنامج فقط (غير متاحة في معاينة المتصفح).';

/** The bar table's diameters, in table order. */
export const bar_diameters = (settings: Settings) => list_of(settings?.rebar).map(([dia]) => dia);

/** One element sheet: its hint and grid, with the backfill panel or the block summary where they belong. */
export function SheetScreen({ def, project, results, onChange, focusRow = null }: SheetScreenProps) {
  const rows = list_of(project[def.key] as Row[] | undefined);
  const settings = project.settings;
  const cols = useMemo(() => def.cols(settings), [def, settings]);
  const out = useMemo(() => def.out(results), [def, results]);
  const result_rows = useMemo(() => (results ? def.rows(results) : null), [def, results]);
  const check = useCallback((i: number) => result_rows?.[i]?.check, [result_rows]);
  const diameters = useMemo(() => bar_diameters(settings), [settings]);
  const latest = useLatest({ project, onChange });
  const change_rows = useCallback(
    (next: Row[]) => latest.current.onChange({ ...latest.current.project, [def.key]: next }),
    [latest, def.key],
  );

  return (
    <>
      <section className="card sheet-card">
        <p className="hint">{def.hint}</p>
        {!results && <p className="hint warn-text">{NO_RESULTS_NOTE}</p>}
        <DataGrid
          rows={rows}
          cols={cols}
          out={out}
          check={check}
          diameters={diameters}
          newRow={def.newRow}
          onChange={change_rows}
          hasResults={results !== null}
          selected={focusRow}
        />
      </section>
      {def.key === 'excavation' && <BackfillPanel project={project} results={results} onChange={onChange} />}
      {def.key === 'blockwork' && <BlockSummary project={project} results={results} />}
    </>
  );
}
