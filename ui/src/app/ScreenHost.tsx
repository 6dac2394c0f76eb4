import type { Project } from '../model/project';
import type { UpdateCheck, Role } from '../model/records';
import type { CalcResult, Review } from '../model/results';
import { ExportScreen } from '../export/ExportScreen';
import { PricingScreen } from '../pricing/PricingScreen';
import { ResultsScreen } from '../results/ResultsScreen';
import { ReviewScreen } from '../review/ReviewScreen';
import { BeamsScreen } from '../sheets/BeamsScreen';
import { SheetScreen } from '../sheets/SheetScreen';
import { SheetDefs, is_sheet_id } from '../sheets/sheet_defs';
import { ScreenFrame } from './ScreenFrame';
import { UpdatesCard } from './UpdatesCard';
import { screen_title } from './screen_titles';

/** A row that a sheet screen brings into view. */
export interface Focus {
  screen: string;
  row: number;
}

/** What the root hands to the screens of an open project. */
export interface ProjectWork {
  project: Project;
  results: CalcResult | null;
  review: Review | null;
  focus: Focus | null;
  onChange: (project: Project) => void;
  onNav: (screen: string) => void;
  onGoToRow: (screen: string, row: number | null) => void;
  onExcel: () => void;
  onPdf: () => void;
}

interface Props {
  screen: string;
  role: Role;
  projectOpen: boolean;
  updateCheck: UpdateCheck | null;
  work?: ProjectWork | null;
}

const ALWAYS = new Set(['projects', 'updates']);
const ADMIN_ONLY = new Set(['users', 'backup']);

/** The screens of an open project's steps; null for any other key. */
function work_screen(screen: string, work: ProjectWork) {
  const focus_row = work.focus?.screen === screen ? work.focus.row : null;
  if (is_sheet_id(screen)) {
    return (
      <SheetScreen
        key={screen}
        def={SheetDefs[screen]}
        project={work.project}
        results={work.results}
        onChange={work.onChange}
        focusRow={focus_row}
      />
    );
  }
  switch (screen) {
    case 'beams':
      return (
        <BeamsScreen project={work.project} results={work.results} onChange={work.onChange} focusRow={focus_row} />
      );
    case 'results':
      return <ResultsScreen project={work.project} results={work.results} onNav={work.onNav} />;
    case 'quantities':
      return <ResultsScreen project={work.project} results={work.results} mode="quantities" />;
    case 'review':
      return <ReviewScreen review={work.review} onGoToRow={work.onGoToRow} />;
    case 'pricing':
      return <PricingScreen project={work.project} results={work.results} onChange={work.onChange} />;
    case 'export':
      return <ExportScreen onExcel={work.onExcel} onPdf={work.onPdf} />;
    default:
      return null;
  }
}

/** The screen of the current key, when the user and the open project allow it. */
export function ScreenHost({ screen, role, projectOpen, updateCheck, work }: Props) {
  if (screen === 'updates') return <UpdatesCard check={updateCheck} />;
  if (ADMIN_ONLY.has(screen)) return role === 'admin' ? <ScreenFrame title={screen_title(screen)} /> : null;
  if (!ALWAYS.has(screen) && !projectOpen) return null;
  // The import screen stays mounted beside the others (AppShell).
  if (screen === 'import') return null;
  const built = work && work_screen(screen, work);
  if (built) return built;
  return <ScreenFrame title={screen_title(screen)} />;
}
