import type { Project } from '../model/project';
import type { UpdateCheck, Role } from '../model/records';
import type { CalcResult } from '../model/results';
import { BeamsScreen } from '../sheets/BeamsScreen';
import { SheetScreen } from '../sheets/SheetScreen';
import { SheetDefs, is_sheet_id } from '../sheets/sheet_defs';
import { ScreenFrame } from './ScreenFrame';
import { UpdatesCard } from './UpdatesCard';
import { screen_title } from './screen_titles';

/** A row that a screen brings into view, e.g. a review finding followed to its row. */
export interface Focus {
  screen: string;
  row: number | null;
}

interface Props {
  screen: string;
  role: Role;
  projectOpen: boolean;
  updateCheck: UpdateCheck | null;
  /** The open project's content, its latest calculation and the change action. */
  project: Project | null;
  results: CalcResult | null;
  onChange: (project: Project) => void;
  focus?: Focus | null;
}

const ALWAYS = new Set(['projects', 'updates']);
const ADMIN_ONLY = new Set(['users', 'backup']);

/** The screen of the current key, when the user and the open project allow it. */
export function ScreenHost({ screen, role, projectOpen, updateCheck, project, results, onChange, focus }: Props) {
  if (screen === 'updates') return <UpdatesCard check={updateCheck} />;
  if (ADMIN_ONLY.has(screen)) return role === 'admin' ? <ScreenFrame title={screen_title(screen)} /> : null;
  if (!ALWAYS.has(screen) && !projectOpen) return null;
  // The import screen stays mounted beside the others (AppShell).
  if (screen === 'import') return null;
  const focus_row = focus?.screen === screen ? focus.row : null;
  if (project && is_sheet_id(screen)) {
    return (
      <SheetScreen
        key={screen}
        def={SheetDefs[screen]}
        project={project}
        results={results}
        onChange={onChange}
        focusRow={focus_row}
      />
    );
  }
  if (project && screen === 'beams') {
    return <BeamsScreen project={project} results={results} onChange={onChange} focusRow={focus_row} />;
  }
  return <ScreenFrame title={screen_title(screen)} />;
}
