import type { Role } from '../model/records';
import type { ScreenKey } from '../model/screen_key';
import { badge_of, step_badge, type Badges, type StepStatus } from '../model/step_statuses';
import { SystemItems, WorkflowSteps, leaves_of, step_of, type WorkflowStep } from '../model/steps';
import { BoardIcon, ChevronIcon, GearIcon, HouseIcon } from './icons';
import { useNavOpen } from './nav_open_state';

interface Props {
  screen: ScreenKey;
  role: Role;
  projectOpen: boolean;
  statuses: StepStatus[] | null;
  badges: Badges;
  onNavigate: (screen: ScreenKey) => void;
}

function StepNumber({ step, status, current }: { step: WorkflowStep; status?: StepStatus; current: boolean }) {
  const state = status?.state ?? 'opt';
  return (
    <span className={`step-num state-${state}${current ? ' current' : ''}`} aria-hidden="true">
      {step_badge(status, step.n)}
    </span>
  );
}

const WarnCount = ({ count }: { count: number }) =>
  count > 0 ? (
    <span className="badge-warn num" title="تنبيهات">
      {count}
    </span>
  ) : null;

export function NavTree({ screen, role, projectOpen, statuses, badges, onNavigate }: Props) {
  const [marked, mark] = useNavOpen();
  const current_step = step_of(screen);

  const entry = (id: ScreenKey, label: React.ReactNode, extra?: React.ReactNode, className = 'nav-leaf') => (
    <button
      type="button"
      key={id}
      className={`${className}${screen === id ? ' current' : ''}`}
      aria-current={screen === id ? 'page' : undefined}
      onClick={() => onNavigate(id)}
    >
      {label}
      {extra}
    </button>
  );

  function step_entry(step: WorkflowStep) {
    const status = statuses?.[step.n - 1];
    const leaves = leaves_of(step);
    const count = leaves.reduce((sum, l) => sum + badge_of(badges, l.id), 0);
    const is_current = current_step === step;
    const number = <StepNumber step={step} status={status} current={is_current} />;
    const optional = step.optional && <small className="nav-optional"> (اختياري)</small>;

    // Steps 2, 3 and 6; step 5 has one screen too but lists its coming trades.
    if (step.items.length === 1) {
      return entry(
        leaves[0].id,
        <>
          {number}
          <span className="nav-label">
            {step.label}
            {optional}
          </span>
        </>,
        <WarnCount count={count} />,
        'nav-step',
      );
    }

    const open = is_current || (marked[step.key] ?? false);
    return (
      <div className="nav-group" key={step.key}>
        <button type="button" className="nav-step" aria-expanded={open} onClick={() => mark(step.key, !open)}>
          {number}
          <span className="nav-label">
            {step.label}
            {optional}
          </span>
          {!open && <WarnCount count={count} />}
          <ChevronIcon open={open} />
        </button>
        {open &&
          step.items.map((item, i) => {
            if (item.kind === 'head') {
              return (
                <div className="nav-caption" key={i}>
                  {item.label}
                </div>
              );
            }
            if (item.kind === 'soon') {
              return (
                <button type="button" className="nav-leaf" disabled key={i}>
                  <span className="nav-label">{item.label}</span>
                  <span className="nav-soon">قريباً</span>
                </button>
              );
            }
            return entry(item.id, <span className="nav-label">{item.label}</span>, <WarnCount count={badge_of(badges, item.id)} />);
          })}
      </div>
    );
  }

  const system_items = SystemItems.filter((item) => !item.admin || role === 'admin');
  const system_open = (marked.system ?? false) || system_items.some((item) => item.id === screen);

  return (
    <nav className="nav-tree">
      {entry(
        'projects',
        <>
          <HouseIcon />
          <span className="nav-label">الرئيسية</span>
        </>,
        undefined,
        'nav-step',
      )}
      {projectOpen ? (
        <>
          {entry(
            'dashboard',
            <>
              <BoardIcon />
              <span className="nav-label">لوحة المشروع</span>
            </>,
            undefined,
            'nav-step',
          )}
          <div className="nav-caption">خطوات الحصر</div>
          {WorkflowSteps.map(step_entry)}
        </>
      ) : (
        <p className="nav-hint">افتح مشروعاً لتظهر خطوات الحصر السبع.</p>
      )}
      <hr className="nav-separator" />
      <div className="nav-group">
        <button type="button" className="nav-step" aria-expanded={system_open} onClick={() => mark('system', !system_open)}>
          <GearIcon />
          <span className="nav-label">النظام</span>
          <ChevronIcon open={system_open} />
        </button>
        {system_open && system_items.map((item) => entry(item.id, <span className="nav-label">{item.label}</span>))}
      </div>
    </nav>
  );
}
