import { useState } from 'react';
import type { UpdateCheck } from '../model/records';
import { install_update } from '../native/commands';
import { error_text } from '../native/error_text';

interface Props {
  check: UpdateCheck | null;
  /** Runs the installation once unsaved work is settled (the core ends the program). */
  guard: (action: () => void) => void;
  /** Above the sign-in page: edge to edge with square corners. */
  edge?: boolean;
}

// Unicode White_Space, which the core trims from a date (JavaScript's own
// trim differs: it takes U+FEFF and leaves U+0085).
const WHITE_SPACE = '[\\t\\n\\v\\f\\r \\u0085\\u00a0\\u1680\\u2000-\\u200a\\u2028\\u2029\\u202f\\u205f\\u3000]*';
const RELEASE_DATE = new RegExp(`^${WHITE_SPACE}\\+?(\\d+)-\\+?(\\d+)-\\+?(\\d+)${WHITE_SPACE}$`);

/** A number's digits without leading zeros, padded to `width`. */
function padded(digits: string, width: number): string {
  return digits.replace(/^0+(?=\d)/, '').padStart(width, '0');
}

/**
 * A release date as the core accepts it (YYYY-MM-DD, each part an optional
 * "+" and any number of digits, white space around) as DD/MM/YYYY; anything
 * else as it came.
 */
export function release_date_text(released: string): string {
  const m = RELEASE_DATE.exec(released);
  return m ? `${padded(m[3], 2)}/${padded(m[2], 2)}/${padded(m[1], 4)}` : released;
}

export function UpdateBar({ check, guard, edge = false }: Props) {
  const [hidden, set_hidden] = useState(false);
  const [phase, set_phase] = useState<'rest' | 'asking' | 'installing'>('rest');
  const [error, set_error] = useState('');
  const found = check?.found;
  if (!found || hidden) return null;

  const install = () => {
    set_error('');
    set_phase('installing');
    // A success ends the program, so only a failure comes back here.
    install_update().catch((e) => {
      set_error(error_text(e));
      set_phase('asking');
    });
  };

  return (
    <div className={edge ? 'update-bar edge' : 'update-bar'} role="region" aria-label="يتوفر إصدار جديد">
      <div className="update-bar-row">
        <div className="update-text">
          <b>
            يتوفر إصدار جديد <span className="num">{found.version}</span>
          </b>
          <span className="update-muted">
            {' (الحالي '}
            <span className="num">{check.current}</span>
            {'، صدر '}
            <span className="num">{release_date_text(found.released)}</span>)
          </span>
          {found.notes && <span> — {found.notes}</span>}
        </div>
        <div className="update-actions">
          {phase === 'rest' && (
            <>
              <button type="button" className="btn btn-red btn-sm" onClick={() => set_phase('asking')}>
                تحديث
              </button>
              <button type="button" className="btn btn-ghost btn-sm" onClick={() => set_hidden(true)}>
                إخفاء
              </button>
            </>
          )}
          {phase === 'asking' && (
            <>
              <span>سيُغلق البرنامج ويُثبَّت التحديث ثم يُفتح من جديد. بياناتك لا تتأثر.</span>
              <button type="button" className="btn btn-red btn-sm" onClick={() => guard(install)}>
                تحديث الآن
              </button>
              <button type="button" className="btn btn-ghost btn-sm" onClick={() => set_phase('rest')}>
                لاحقاً
              </button>
            </>
          )}
          {phase === 'installing' && <span>جارٍ التحديث… سيُغلق البرنامج ثم يُفتح من جديد تلقائياً.</span>}
        </div>
      </div>
      {error && (
        <div className="update-error" role="alert">
          {error}
        </div>
      )}
    </div>
  );
}
