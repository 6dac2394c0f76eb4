import type { Project } from '../model/project';
import type { ScreenKey } from '../model/screen_key';
import { UNNAMED_PROJECT } from '../model/project';
import type { RestoreResult, SessionUser, UpdateCheck, Role } from '../model/records';
import type { CalcResult, Review } from '../model/results';
import { BackupScreen } from '../backups/BackupScreen';
import { ExportScreen } from '../export/ExportScreen';
import { PricingScreen } from '../pricing/PricingScreen';
import { ProjectInfoForm } from '../project_data/ProjectInfoForm';
import { SettingsScreen } from '../project_data/SettingsScreen';
import { DashboardScreen } from '../projects/DashboardScreen';
import { FinishingScreen } from '../projects/FinishingScreen';
import { HomeScreen } from '../projects/HomeScreen';
import { StructureOverview } from '../projects/StructureOverview';
import { ResultsScreen } from '../results/ResultsScreen';
import { ReviewScreen } from '../review/ReviewScreen';
import { BeamsScreen } from '../sheets/BeamsScreen';
import { SheetScreen } from '../sheets/SheetScreen';
import { SheetDefs, is_sheet_id } from '../sheets/sheet_defs';
import { UsersScreen } from '../users/UsersScreen';
import type { Badges, StepStatus } from '../model/step_statuses';
import { ScreenFrame } from './ScreenFrame';
import { UpdatesCard } from './UpdatesCard';
import { screen_title } from './screen_titles';
import type { OpenProject } from './use_open_project';

/** A row that a sheet screen brings into view. */
export interface Focus {
  screen: ScreenKey;
  row: number;
}

/** What the root hands to the screens: the open project, its calculation and the root's actions. */
export interface ScreenContext {
  user: SessionUser;
  open: OpenProject | null;
  results: CalcResult | null;
  review: Review | null;
  badges: Badges;
  statuses: StepStatus[] | null;
  focus: Focus | null;
  change: (project: Project) => void;
  navigate: (screen: ScreenKey) => void;
  go_to_row: (screen: ScreenKey, row: number | null) => void;
  open_project: (id: number) => void;
  guard: (action: () => void) => void;
  restored: (result: RestoreResult) => void;
  run_excel: () => void;
  run_pdf: () => void;
}

interface Props {
  screen: ScreenKey;
  role: Role;
  projectOpen: boolean;
  updateCheck: UpdateCheck | null;
  ctx: ScreenContext;
}

const ALWAYS = new Set<ScreenKey>(['projects', 'updates']);
const ADMIN_ONLY = new Set<ScreenKey>(['users', 'backup']);
const INFO_PARTS = { info: 'project', client: 'client', floors: 'floors' } as const;

function AdminScreen({ screen, ctx }: { screen: ScreenKey; ctx: ScreenContext }) {
  if (screen === 'users') return <UsersScreen me={ctx.user} />;
  return <BackupScreen onRestored={ctx.restored} guard={ctx.guard} />;
}

function ProjectScreen({ screen, ctx, open }: { screen: ScreenKey; ctx: ScreenContext; open: OpenProject }) {
  const { project } = open;
  const focus_row = ctx.focus?.screen === screen ? ctx.focus.row : null;
  if (is_sheet_id(screen)) {
    return (
      <SheetScreen
        key={screen}
        def={SheetDefs[screen]}
        project={project}
        results={ctx.results}
        onChange={ctx.change}
        focusRow={focus_row}
      />
    );
  }
  switch (screen) {
    case 'dashboard':
      return (
        <DashboardScreen
          project={project}
          results={ctx.results}
          badges={ctx.badges}
          statuses={ctx.statuses}
          onNav={ctx.navigate}
        />
      );
    case 'info':
    case 'client':
    case 'floors':
      return <ProjectInfoForm key={screen} project={project} onChange={ctx.change} part={INFO_PARTS[screen]} />;
    case 'settings':
      return <SettingsScreen project={project} onChange={ctx.change} refs={ctx.review?.refs ?? null} />;
    case 'structure':
      return <StructureOverview project={project} results={ctx.results} badges={ctx.badges} onNav={ctx.navigate} />;
    case 'beams':
      return <BeamsScreen project={project} results={ctx.results} onChange={ctx.change} focusRow={focus_row} />;
    case 'finishing':
      return <FinishingScreen />;
    case 'results':
      return <ResultsScreen project={project} results={ctx.results} onNav={ctx.navigate} />;
    case 'quantities':
      return <ResultsScreen project={project} results={ctx.results} mode="quantities" />;
    case 'review':
      return <ReviewScreen review={ctx.review} onGoToRow={ctx.go_to_row} />;
    case 'pricing':
      return <PricingScreen project={project} results={ctx.results} onChange={ctx.change} />;
    case 'export':
      return <ExportScreen onExcel={ctx.run_excel} onPdf={ctx.run_pdf} />;
    default:
      return <ScreenFrame title={screen_title(screen)} />;
  }
}

/** The screen of the current key, when the user and the open project allow it. */
export function ScreenHost({ screen, role, projectOpen, updateCheck, ctx }: Props) {
  if (screen === 'updates') return <UpdatesCard check={updateCheck} />;
  if (ADMIN_ONLY.has(screen)) return role === 'admin' ? <AdminScreen screen={screen} ctx={ctx} /> : null;
  if (screen === 'projects') {
    const open = ctx.open;
    return (
      <HomeScreen
        user={ctx.user}
        openName={open ? open.project.info?.name || UNNAMED_PROJECT : null}
        onOpen={ctx.open_project}
        openId={open?.id ?? null}
        onDashboard={() => ctx.navigate('dashboard')}
        statuses={ctx.statuses}
        onNav={ctx.navigate}
        guard={ctx.guard}
      />
    );
  }
  if (!ALWAYS.has(screen) && !projectOpen) return null;
  // The import screen stays mounted beside the others (AppShell).
  if (screen === 'import' || !ctx.open) return null;
  return <ProjectScreen screen={screen} ctx={ctx} open={ctx.open} />;
}
