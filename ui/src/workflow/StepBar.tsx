import { StepStateLabels, badge_of, step_badge, type Badges, type StepStatus } from '../model/step_statuses';
import { WorkflowSteps, first_leaf, leaves_of, step_of } from '../model/steps';
import type { ScreenKey } from '../model/screen_key';

interface Props {
  screen: ScreenKey;
  statuses: StepStatus[];
  badges: Badges;
  onGo: (screen: ScreenKey) => void;
}

export function StepBar({ screen, statuses, badges, onGo }: Props) {
  const current = step_of(screen);
  if (!current) return null;
  const status = statuses[current.n - 1];
  const tabs = leaves_of(current);

  return (
    <div className="step-bar">
      <ol className="step-row">
        {WorkflowSteps.map((step) => {
          const s = statuses[step.n - 1];
          const is_current = step === current;
          const tooltip = s ? `${step.label}: ${StepStateLabels[s.state]} — ${s.text}` : step.label;
          return (
            <li key={step.key} className={`step-cell state-${s?.state ?? 'opt'}${is_current ? ' current' : ''}`}>
              <button
                type="button"
                title={tooltip}
                aria-current={is_current ? 'step' : undefined}
                onClick={() => onGo(first_leaf(step))}
              >
                <span className="step-circle">{step_badge(s, step.n)}</span>
                <span className="step-short">
                  {step.short}
                  {step.optional && <small> (اختياري)</small>}
                </span>
              </button>
            </li>
          );
        })}
      </ol>
      {tabs.length > 1 && (
        <div className="step-tabs" role="tablist">
          {tabs.map((tab) => (
            <button
              type="button"
              role="tab"
              key={tab.id}
              aria-selected={tab.id === screen}
              className={tab.id === screen ? 'step-tab current' : 'step-tab'}
              onClick={() => onGo(tab.id)}
            >
              {tab.label}
              {badge_of(badges, tab.id) > 0 && <span className="badge-warn num">{badge_of(badges, tab.id)}</span>}
            </button>
          ))}
        </div>
      )}
      {status && (
        <div className={`step-status state-${status.state}`}>
          <b>
            الخطوة {current.n}: {StepStateLabels[status.state]}
          </b>{' '}
          — {status.text}
          {(status.state === 'todo' || status.state === 'warn') && status.go !== screen && (
            <button type="button" className="btn btn-sm btn-ghost" onClick={() => onGo(status.go)}>
              {status.goLabel}
            </button>
          )}
        </div>
      )}
    </div>
  );
}
