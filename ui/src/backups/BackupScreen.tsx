import { useEffect, useId, useState } from 'react';
import type { BackupEntry, BackupSettings, RestoreResult } from '../model/records';
import {
  backup_settings, backup_to_file, create_backup, list_backups, open_backup_dir, restore_backup,
  save_backup_settings,
} from '../native/commands';
import { error_text } from '../native/error_text';
import { backup_stamp } from '../native/time_texts';
import { ConfirmDialog } from '../shared/ConfirmDialog';
import { MessageBars } from '../shared/MessageBars';
import { parse_number } from '../shared/numbers';
import { BackupKindLabels, format_backup_time, format_size } from './backup_texts';

interface Props {
  onRestored: (result: RestoreResult) => void;
  /** Runs an action once the open project's unsaved changes are saved or dropped. */
  guard: (action: () => void) => void;
}

/** The core's own refusal of a count outside 1 to 365. */
export const KEEP_RANGE = 'عدد النسخ التلقائية من 1 إلى 365';
const MAX_U32 = 0xffff_ffff;

/**
 * The kept count as the core can read it (a whole number it then checks for
 * its range); an emptied or fractional field gives none.
 */
export function keep_count(text: string): number | null {
  const n = parse_number(text);
  return typeof n === 'number' && Number.isInteger(n) && n >= 0 && n <= MAX_U32 ? n : null;
}

type Restore = { file: string | null };

/** Backups now or to a chosen file, the daily automatic backup, and restoring one. */
export function BackupScreen({ onRestored, guard }: Props) {
  const keep_id = useId();
  const [settings, set_settings] = useState<BackupSettings | null>(null);
  const [keep_text, set_keep_text] = useState('');
  const [list, set_list] = useState<BackupEntry[]>([]);
  const [error, set_error] = useState('');
  const [message, set_message] = useState('');
  const [busy, set_busy] = useState(false);
  const [restore, set_restore] = useState<Restore | null>(null);

  async function load_settings() {
    try {
      const loaded = await backup_settings();
      set_settings(loaded);
      set_keep_text(String(loaded.keep));
    } catch (e) {
      set_error(error_text(e));
    }
  }

  async function load_list() {
    try {
      set_list(await list_backups());
    } catch (e) {
      set_error(error_text(e));
      set_list([]);
    }
  }

  const reload = () => Promise.all([load_settings(), load_list()]);

  useEffect(() => {
    void reload();
    // eslint-disable-next-line react-hooks/exhaustive-deps -- once, when the screen opens
  }, []);

  /** Every action: one at a time; a success shows its message and reloads, a failure only shows its text. */
  async function act(action: () => Promise<string | null>) {
    set_error('');
    set_message('');
    set_busy(true);
    try {
      const text = await action();
      if (text) set_message(text);
      await reload();
    } catch (e) {
      set_error(error_text(e));
    } finally {
      set_busy(false);
    }
  }

  const saved_at = (path: string | null) => (path === null ? null : `تم حفظ النسخة: ${path}`);

  function save_settings(auto: boolean) {
    const keep = keep_count(keep_text);
    if (keep === null) {
      set_message('');
      set_error(KEEP_RANGE);
      return;
    }
    void act(async () => {
      await save_backup_settings(auto, keep);
      return 'تم حفظ إعدادات النسخ التلقائي';
    });
  }

  function run_restore(file: string | null) {
    set_restore(null);
    // A save of the open project lands in the safety copy the core makes first.
    guard(() => {
      set_error('');
      set_message('');
      set_busy(true);
      restore_backup(file, backup_stamp())
        .then((result) => {
          if (result !== null) onRestored(result);
        })
        .catch((e) => set_error(error_text(e)))
        .finally(() => set_busy(false));
    });
  }

  return (
    <div className="backup-screen">
      <MessageBars error={error} message={message} />
      <section className="card">
        <h2>نسخة احتياطية</h2>
        <p className="hint">
          النسخة ملف واحد فيه كل المشاريع والمستخدمين والإعدادات. احتفظ بنسخة خارج الجهاز (فلاشة أو قرص آخر) بشكل دوري.
        </p>
        <div className="button-row">
          <button
            type="button"
            className="btn btn-primary"
            disabled={busy}
            onClick={() => void act(async () => saved_at(await create_backup(backup_stamp())))}
          >
            نسخة احتياطية الآن
          </button>
          <button
            type="button"
            className="btn btn-ghost"
            disabled={busy}
            onClick={() => void act(async () => saved_at(await backup_to_file(backup_stamp())))}
          >
            حفظ نسخة في مكان آخر…
          </button>
        </div>
        {settings && (
          <p className="backup-dir">
            مجلد النسخ: <span className="num">{settings.dir}</span>{' '}
            <button
              type="button"
              className="link-button"
              onClick={() =>
                void act(async () => {
                  await open_backup_dir();
                  return null;
                })
              }
            >
              فتح المجلد
            </button>
          </p>
        )}
      </section>
      {settings && (
        <section className="card">
          <h2>النسخ التلقائي</h2>
          <label className="check-row">
            <input
              type="checkbox"
              checked={settings.auto}
              onChange={(e) => {
                set_settings({ ...settings, auto: e.target.checked });
                save_settings(e.target.checked);
              }}
            />
            نسخة تلقائية مرة في اليوم عند أول دخول
          </label>
          <div className="field-row keep-field">
            <label htmlFor={keep_id}>عدد النسخ التلقائية المحفوظة</label>
            <input
              id={keep_id}
              className="field num-field"
              type="number"
              min={1}
              max={365}
              value={keep_text}
              onChange={(e) => set_keep_text(e.target.value)}
              onBlur={() => save_settings(settings.auto)}
            />
          </div>
          <p className="hint">تُحذف أقدم النسخ التلقائية فقط؛ النسخ اليدوية لا تُحذف أبداً.</p>
        </section>
      )}
      <section className="card">
        <div className="card-head">
          <h2>
            النسخ المحفوظة{' '}
            <span className="card-note">
              <span className="num">{list.length}</span> نسخة
            </span>
          </h2>
          <button type="button" className="btn btn-ghost" disabled={busy} onClick={() => set_restore({ file: null })}>
            استرجاع من ملف آخر…
          </button>
        </div>
        {list.length === 0 ? (
          <p className="hint">لا توجد نسخ بعد.</p>
        ) : (
          <table className="data-table">
            <thead>
              <tr>
                <th>الملف</th>
                <th>النوع</th>
                <th>التاريخ</th>
                <th>الحجم</th>
                <th aria-label="إجراءات" />
              </tr>
            </thead>
            <tbody>
              {list.map((entry) => (
                <tr key={entry.file}>
                  <td className="num file-name">{entry.file}</td>
                  <td>
                    <span className={entry.kind === 'manual' ? 'tag tag-ok' : 'tag'}>
                      {BackupKindLabels[entry.kind] ?? entry.kind}
                    </span>
                  </td>
                  <td className="num">{format_backup_time(entry.modified)}</td>
                  <td className="num">{format_size(entry.size)}</td>
                  <td>
                    <button
                      type="button"
                      className="btn btn-danger btn-sm"
                      disabled={busy}
                      onClick={() => set_restore({ file: entry.file })}
                    >
                      استرجاع
                    </button>
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
        )}
      </section>
      {restore && (
        <ConfirmDialog
          title="استرجاع نسخة احتياطية"
          danger
          ok="استرجاع"
          text={`ستُستبدل كل البيانات الحالية (المشاريع والمستخدمون والإعدادات) بمحتوى ${
            restore.file === null ? 'الملف الذي ستختاره' : `«${restore.file}»`
          }. يحفظ البرنامج نسخة من البيانات الحالية أولاً، ثم يلزم تسجيل الدخول من جديد.`}
          onOk={() => run_restore(restore.file)}
          onCancel={() => set_restore(null)}
        />
      )}
    </div>
  );
}
