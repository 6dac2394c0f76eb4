import { useMemo, useRef, useState } from 'react';
import type { CadExport, RestoreResult, SessionUser, UpdateCheck } from '../model/records';
import type { ScreenKey } from '../model/screen_key';
import { is_native } from '../native/channel';
import { logout } from '../native/commands';
import { ExportBar } from '../export/ExportBar';
import { PrintHost } from '../export/PrintHost';
import { ImportScreen } from '../import/ImportScreen';
import { useExportFlows } from '../export/use_export_flows';
import { PasswordDialog } from '../users/PasswordDialog';
import { StepBar } from '../workflow/StepBar';
import { StepPager } from '../workflow/StepPager';
import { compute_badges } from '../sheets/badges';
import { step_statuses } from '../model/step_statuses';
import { NavTree } from './NavTree';
import { type Focus, ScreenHost } from './ScreenHost';
import { Sidebar } from './Sidebar';
import { TopBar } from './TopBar';
import { UpdateBar } from './UpdateBar';
import { useFlash } from '../shared/use_flash';
import { useHandover } from './use_handover';
import { useLatest } from '../shared/use_latest';
import { useLiveCalculation } from './use_live_calculation';
import { useOpenProject } from './use_open_project';
import { useSaveShortcut } from './use_save_shortcut';
import { useUnsavedGuard } from './use_unsaved_guard';

interface Props {
  user: SessionUser;
  updateCheck: UpdateCheck | null;
  onSignedOut: () => void;
  /** A backup was restored: the core has replaced the data and ended the session. */
  onRestored: (result: RestoreResult) => void;
}

/** The working frame of a signed-in user: navigation, the open project and its screens. */
export function AppShell({ user, updateCheck, onSignedOut, onRestored }: Props) {
  const [screen, set_screen] = useState<ScreenKey>('projects');
  const [error, set_error] = useState('');
  const [flash, set_flash] = useFlash();
  const [incoming, set_incoming] = useState<CadExport | null>(null);
  const [password_dialog, set_password_dialog] = useState(false);
  // A row that a sheet screen brings into view, set by the review's go-to-row.
  const [focus, set_focus] = useState<Focus | null>(null);
  const content = useRef<HTMLDivElement>(null);
  const incoming_now = useLatest(incoming);

  const projects = useOpenProject(set_error);
  const { open } = projects;
  const calc = useLiveCalculation(open?.project ?? null, set_error);
  const calc_now = useLatest(calc);
  const exports = useExportFlows({
    project: () => projects.current.current?.project ?? null,
    results_of: (content) => calc_now.current.results_of(content),
    show_error: set_error,
  });
  // Counted over every result row: once per calculation, not on each keystroke.
  const badges = useMemo(() => compute_badges(calc.results, calc.review), [calc.results, calc.review]);
  const statuses = open ? step_statuses(open.project, calc.results, badges, calc.review) : null;
  const { guard, question } = useUnsavedGuard(projects);

  /**
   * Every move to another screen: the error bar and any focused row go; the
   * flash goes unless the move itself shows one (the pager); the export bar
   * goes on a move from the navigation; the pager and go-to-row scroll up.
   */
  function navigate(
    target: ScreenKey,
    { keep_flash = false, clear_export = false, scroll = false, focus: row_focus = null as Focus | null } = {},
  ) {
    set_error('');
    if (clear_export) exports.set_exported_path(null);
    if (!keep_flash) set_flash(null);
    set_focus(row_focus);
    set_screen(target);
    if (scroll) {
      window.scrollTo?.({ top: 0 });
      content.current?.scrollTo?.({ top: 0 });
    }
  }

  const show_import = () => navigate('import');

  function open_project(id: number) {
    guard(async () => {
      if (!(await projects.load(id))) return;
      calc.reset();
      if (incoming_now.current) show_import();
      else set_screen('dashboard');
    });
  }

  function receive_cad_export(export_: CadExport) {
    set_incoming(export_);
    if (projects.current.current) show_import();
  }

  useHandover(user, { open_project, receive_cad_export, show_error: set_error });
  useSaveShortcut(() => void projects.save());

  function sign_out() {
    guard(() => {
      logout().catch(() => {});
      projects.close();
      onSignedOut();
    });
  }

  const go_to_row = (target: ScreenKey, row: number | null) =>
    navigate(target, { scroll: true, focus: row === null ? null : { screen: target, row } });

  const printing = exports.job;

  return (
    // Hidden, not unmounted, while a report prints: the open project, the screen and the import screen's files stay.
    <div className="frame" style={printing ? { display: 'none' } : undefined}>
      <Sidebar
        user={user}
        onChangePassword={() => set_password_dialog(true)}
        onLogout={sign_out}
        nav={
          <NavTree
            screen={screen}
            role={user.role}
            projectOpen={open !== null}
            statuses={statuses}
            badges={badges}
            onNavigate={(target) => navigate(target, { clear_export: true })}
          />
        }
      />
      <div className="main-column" ref={content}>
        <TopBar
          screen={screen}
          open={open}
          savedAt={projects.saved_at}
          preview={!is_native()}
          onSave={() => void projects.save()}
          onExcel={() => void exports.run_excel()}
          onPdf={() => void exports.run_pdf()}
        />
        <main className="content">
          <UpdateBar check={updateCheck} guard={guard} />
          {incoming && !open && (
            <div className="bar bar-warn">
              وصل من الأوتوكاد تصدير المشروع «{incoming.project}» — افتح المشروع اللي هيتضاف فيه، وهيفتح على شاشة
              الاستيراد للمراجعة.{' '}
              <button type="button" className="link-button" onClick={() => set_incoming(null)}>
                تجاهل
              </button>
            </div>
          )}
          {statuses && <StepBar screen={screen} statuses={statuses} badges={badges} onGo={(target) => navigate(target)} />}
          {flash && (
            <div className={flash.tone === 'ok' ? 'bar bar-ok flash' : 'bar bar-warn flash'} role="status">
              {flash.text}
            </div>
          )}
          {error && (
            <div className="bar bar-error" role="alert">
              {error}
            </div>
          )}
          {exports.exported_path && (
            <ExportBar path={exports.exported_path} onClose={() => exports.set_exported_path(null)} />
          )}
          <ScreenHost
            screen={screen}
            role={user.role}
            projectOpen={open !== null}
            updateCheck={updateCheck}
            ctx={{
              user,
              open,
              results: calc.results,
              review: calc.review,
              badges,
              statuses,
              focus,
              change: projects.change,
              navigate: set_screen,
              go_to_row,
              open_project,
              guard,
              restored: (result) => {
                projects.close();
                onRestored(result);
              },
              run_excel: () => void exports.run_excel(),
              run_pdf: () => void exports.run_pdf(),
            }}
          />
          {open && (
            <div hidden={screen !== 'import'} key={open.id}>
              <ImportScreen
                project={open.project}
                onApply={projects.change}
                incoming={incoming}
                onIncomingTaken={() => set_incoming(null)}
              />
            </div>
          )}
          {statuses && <StepPager key={screen} screen={screen} statuses={statuses} setFlash={set_flash} onGo={(target) => navigate(target, { keep_flash: true, scroll: true })} />}
        </main>
      </div>
      {password_dialog && (
        <PasswordDialog
          onClose={() => set_password_dialog(false)}
          onDone={() => {
            set_password_dialog(false);
            set_error('');
          }}
        />
      )}
      {question}
      {printing && <PrintHost job={printing} onReady={exports.report_ready} />}
    </div>
  );
}

