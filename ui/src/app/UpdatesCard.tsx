import { useState } from 'react';
import type { UpdateCheck } from '../model/records';
import { open_updates_dir } from '../native/commands';
import { error_text } from '../native/error_text';

// The folder on this system, shown until the core has answered.
const DEFAULT_UPDATES_DIR = '~/ZORV/Updates';

export function UpdatesCard({ check }: { check: UpdateCheck | null }) {
  const [error, set_error] = useState('');

  const open_folder = () => {
    set_error('');
    open_updates_dir().catch((e) => set_error(error_text(e)));
  };

  return (
    <>
      {error && (
        <div className="bar bar-error" role="alert">
          {error}
        </div>
      )}
      <section className="card">
        <h2>التحديثات</h2>
        <p>
          الإصدار الحالي: <span className="num">{check?.current ?? '—'}</span>. تصلك التحديثات كملفين (المثبّت + ملف{' '}
          <span className="num">.zvupdate</span> موقّع) — ضعهما في مجلد التحديثات{' '}
          <span className="num">{check?.dir ?? DEFAULT_UPDATES_DIR}</span>، وسيظهر شريط «يتوفر إصدار جديد». بياناتك لا
          تتأثر بالتحديث.
        </p>
        <p>
          {check?.found ? (
            <>
              ✓ يوجد الإصدار <span className="num">{check.found.version}</span> في المجلد.
            </>
          ) : (
            'لا يوجد تحديث أحدث في المجلد حالياً.'
          )}
        </p>
        {check && check.rejected.length > 0 && <p className="warn-text">ملفات مرفوضة: {check.rejected.join(' · ')}</p>}
        <button type="button" className="btn btn-primary" onClick={open_folder}>
          فتح مجلد التحديثات
        </button>
      </section>
    </>
  );
}
