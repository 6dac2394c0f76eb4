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

/** YYYY-MM-DD as DD/MM/YYYY; anything else as it came. */
export function release_date_text(released: string): string {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(released);
  return m ? `${m[3]}/${m[2]}/${m[1]}` : released;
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
