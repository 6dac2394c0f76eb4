import { useState } from 'react';
import { BrandMark } from '../brand/BrandMark';
import type { SessionUser } from '../model/records';
import { StepStateLabels, step_badge, type StepStatus } from '../model/step_statuses';
import { WorkflowSteps, first_leaf } from '../model/steps';
import { greeting, home_line, next_step } from './home_texts';
import { ProjectList } from './ProjectList';
import type { ScreenKey } from '../model/screen_key';

/** The small text under each step while no project is open. */
export const StepHints: Record<number, string> = {
  1: 'المشروع والقسيمة، العميل، الأدوار',
  2: 'الغطاء والهالك والوصلات',
  3: 'اختياري — أو الإدخال اليدوي',
  4: 'الحفر، الخرسانة والتسليح، الطابوق',
  5: 'قريباً',
  6: 'أسعار الوحدات والتكلفة',
  7: 'ملخص الكميات، Excel و PDF',
};

interface Props {
  user: SessionUser;
  /** The open project's name; none while nothing is open. */
  openName: string | null;
  onOpen: (id: number) => void;
  openId: number | null;
  onDashboard: () => void;
  statuses: StepStatus[] | null;
  onNav: (screen: ScreenKey) => void;
  guard: (action: () => void) => void;
}

/** Greeting, the seven steps, the open project's bar and the saved projects. */
export function HomeScreen({ user, openName, onOpen, openId, onDashboard, statuses, onNav, guard }: Props) {
  const [new_tick, set_new_tick] = useState(0);
  const [start_hint, set_start_hint] = useState(false);
  const project_open = openName !== null && statuses !== null;
  const next = next_step(project_open ? statuses : null);

  function press(n: number) {
    if (!project_open) {
      set_start_hint(true);
      set_new_tick((t) => t + 1);
      return;
    }
    const status = statuses.find((s) => s.n === n);
    if (n === next && status) onNav(status.go);
    else onNav(first_leaf(WorkflowSteps[n - 1]));
  }

  return (
    <div className="home">
      <div className="hero">
        <BrandMark size={52} onDark />
        <div>
          <h2 className="hero-title">
            {greeting(new Date())}، {user.display_name}
          </h2>
          <p className="hero-line">{home_line(project_open ? openName : null, statuses)}</p>
        </div>
      </div>
      {start_hint && (
        <div className="bar bar-warn" role="status">
          ابدأ بالخطوة 1: أنشئ مشروعاً جديداً (النافذة مفتوحة الآن) أو افتح مشروعاً من القائمة أدناه.
        </div>
      )}
      <ol className="home-flow">
        {WorkflowSteps.map((step) => {
          const status = project_open ? statuses.find((s) => s.n === step.n) : undefined;
          const state = status?.state ?? (step.n === 1 ? 'todo' : undefined);
          const is_next = step.n === next;
          const title = status
            ? `${StepStateLabels[status.state]} — ${status.text}`
            : step.n === 1
              ? 'ابدأ هنا'
              : 'افتح مشروعاً أولاً';
          const classes = ['flow-step', is_next ? 'next' : '', !project_open && step.n !== 1 ? 'dim' : '']
            .filter(Boolean)
            .join(' ');
          return (
            <li key={step.key}>
              <button type="button" className={classes} title={title} onClick={() => press(step.n)}>
                <span className={`step-num flow-num${state ? ` state-${state}` : ''}`}>
                  {project_open ? step_badge(status, step.n) : step.n}
                </span>
                <span className="flow-label">{step.label}</span>
                <span className="flow-text">{status ? status.text : StepHints[step.n]}</span>
                <span className="flow-state">
                  {is_next
                    ? project_open
                      ? 'ابدأ هنا ←'
                      : 'ابدأ هنا: مشروع جديد ←'
                    : status
                      ? StepStateLabels[status.state]
                      : ''}
                </span>
              </button>
            </li>
          );
        })}
      </ol>
      {project_open && (
        <div className="open-bar">
          المشروع المفتوح: <span className="strong">{openName}</span>
          <button type="button" className="btn btn-primary btn-sm" onClick={onDashboard}>
            لوحة المشروع
          </button>
        </div>
      )}
      <ProjectList onOpen={onOpen} openId={openId} newTick={new_tick} guard={guard} />
    </div>
  );
}
