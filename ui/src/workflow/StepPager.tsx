import { useState } from 'react';
import type { Flash } from '../shared/use_flash';
import type { StepStatus } from '../model/step_statuses';
import { LEAF_ORDER, leaf_label, step_of } from '../model/steps';
import type { ScreenKey } from '../model/screen_key';

interface Props {
  screen: ScreenKey;
  statuses: StepStatus[];
  setFlash: (flash: Flash | null) => void;
  onGo: (screen: ScreenKey) => void;
}

const REASONS: Partial<Record<StepStatus['state'], string>> = {
  opt: 'اختيارية وتم تخطيها',
  soon: 'قيد التطوير',
};
const NOT_FINISHED = 'لم تكتمل';

/**
 * Previous and next through the 23 step screens, holding back at an unfinished
 * step. Mounted afresh for each screen, so a raised hold never outlives it.
 */
export function StepPager({ screen, statuses, setFlash, onGo }: Props) {
  const [held, set_held] = useState(false);
  const at = LEAF_ORDER.indexOf(screen);
  if (at < 0) return null;

  const step = step_of(screen)!;
  const status = statuses[step.n - 1];
  const previous = LEAF_ORDER[at - 1];
  const next = LEAF_ORDER[at + 1];

  const target_label = (target: ScreenKey) => {
    const target_step = step_of(target)!;
    return target_step === step ? leaf_label(target) : `الخطوة ${target_step.n}: ${target_step.label}`;
  };

  function move_on(target: ScreenKey) {
    set_held(false);
    const next_step = step_of(target)!;
    if (next_step !== step && status) {
      const now = `الآن الخطوة ${next_step.n}: ${next_step.label}.`;
      setFlash(
        status.state === 'done'
          ? { tone: 'ok', text: `✓ أحسنت — اكتملت الخطوة ${step.n}: ${step.label}. ${now}` }
          : { tone: 'info', text: `الخطوة ${step.n} ${REASONS[status.state] ?? NOT_FINISHED}. ${now}` },
      );
    } else {
      setFlash(null);
    }
    onGo(target);
  }

  function press_next(target: ScreenKey) {
    const unfinished = status && (status.state === 'todo' || status.state === 'warn');
    if (step_of(target) !== step && unfinished) set_held(true);
    else move_on(target);
  }

  return (
    <div className="step-pager">
      {held && status && (
        <div className="hold-banner" role="alert">
          <b>
            ⚠ الخطوة {step.n} «{step.label}» لم تكتمل بعد.
          </b>{' '}
          {status.text}
          <div className="hold-buttons">
            <button
              type="button"
              className="btn btn-red btn-sm"
              onClick={() => {
                set_held(false);
                onGo(status.go);
              }}
            >
              {status.goLabel}
            </button>
            <button type="button" className="btn btn-ghost btn-sm" onClick={() => move_on(next)}>
              متابعة على أي حال
            </button>
          </div>
        </div>
      )}
      <div className="pager-buttons">
        <span>
          {previous && (
            <button
              type="button"
              className="btn btn-ghost"
              onClick={() => {
                set_held(false);
                setFlash(null);
                onGo(previous);
              }}
            >
              → السابق: {target_label(previous)}
            </button>
          )}
        </span>
        <span>
          {next && (
            <button type="button" className="btn btn-primary" onClick={() => press_next(next)}>
              التالي: {target_label(next)} ←
            </button>
          )}
        </span>
      </div>
    </div>
  );
}
