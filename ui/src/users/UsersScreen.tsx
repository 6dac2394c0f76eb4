import { useEffect, useState } from 'react';
import type { SessionUser, User } from '../model/records';
import { ROLES, UserRoleHints, UserRoleLabels } from '../model/roles';
import { list_users, update_user } from '../native/commands';
import { error_text } from '../native/error_text';
import { MessageBars } from '../shared/MessageBars';
import { PasswordDialog } from './PasswordDialog';
import { UserDialog } from './UserDialog';
import { format_user_time } from '../shared/user_time';

type Dialog = { kind: 'add' } | { kind: 'edit'; user: User } | { kind: 'password'; user: User };

/** The accounts of this computer; they are stopped, never deleted. */
export function UsersScreen({ me }: { me: SessionUser }) {
  const [users, set_users] = useState<User[] | null>(null);
  const [dialog, set_dialog] = useState<Dialog | null>(null);
  const [error, set_error] = useState('');
  const [message, set_message] = useState('');

  async function reload() {
    try {
      set_users(await list_users());
    } catch (e) {
      set_error(error_text(e));
      set_users([]);
    }
  }

  useEffect(() => {
    void reload();
  }, []);

  async function toggle(user: User) {
    set_error('');
    set_message('');
    try {
      await update_user(user.id, { active: !user.active });
      set_message(user.active ? `تم إيقاف حساب «${user.username}»` : `تم تفعيل حساب «${user.username}»`);
      await reload();
    } catch (e) {
      set_error(error_text(e));
    }
  }

  function done(text: string) {
    set_dialog(null);
    set_message(text);
    void reload();
  }

  const active = (users ?? []).filter((u) => u.active).length;

  return (
    <div className="users-screen">
      <MessageBars error={error} message={message} />
      <section className="card">
        <div className="card-head">
          <h2>
            المستخدمون والصلاحيات{' '}
            <span className="card-note">
              <span className="num">{active}</span> حساب فعّال
            </span>
          </h2>
          <button
            type="button"
            className="btn btn-primary"
            onClick={() => {
              set_error('');
              set_dialog({ kind: 'add' });
            }}
          >
            + مستخدم جديد
          </button>
        </div>
        <table className="data-table">
          <thead>
            <tr>
              <th>المستخدم</th>
              <th>الصلاحية</th>
              <th>الحالة</th>
              <th>آخر دخول</th>
              <th>تاريخ الإنشاء</th>
              <th aria-label="إجراءات" />
            </tr>
          </thead>
          <tbody>
            {users === null ? (
              <tr>
                <td colSpan={6} className="hint">
                  جارٍ التحميل…
                </td>
              </tr>
            ) : (
              users.map((user) => {
                const own = user.id === me.id;
                return (
                  <tr key={user.id} className={user.active ? undefined : 'stopped'}>
                    <td>
                      <span className="strong">{user.display_name}</span>
                      {own && <span className="tag"> أنت</span>}
                      <div className="muted num">{user.username}</div>
                    </td>
                    <td>
                      <span className={user.role === 'admin' ? 'tag tag-red' : 'tag'}>
                        {UserRoleLabels[user.role] ?? user.role}
                      </span>
                    </td>
                    <td>{user.active ? <span className="tag tag-ok">فعّال</span> : <span className="tag">متوقف</span>}</td>
                    <td className="num">{format_user_time(user.last_login)}</td>
                    <td className="num">{format_user_time(user.created_at)}</td>
                    <td className="row-actions">
                      <button type="button" className="btn btn-ghost btn-sm" onClick={() => set_dialog({ kind: 'edit', user })}>
                        تعديل
                      </button>
                      <button
                        type="button"
                        className="btn btn-ghost btn-sm"
                        onClick={() => set_dialog({ kind: 'password', user })}
                      >
                        كلمة السر
                      </button>
                      {!own && (
                        <button type="button" className="btn btn-danger btn-sm" onClick={() => void toggle(user)}>
                          {user.active ? 'إيقاف' : 'تفعيل'}
                        </button>
                      )}
                    </td>
                  </tr>
                );
              })
            )}
          </tbody>
        </table>
        <p className="hint users-hint">
          لا يُحذف المستخدم — يُوقَف حسابه فقط، ليبقى سجل النشاط مرتبطاً بصاحبه. يجب أن يبقى مدير واحد فعّال على الأقل.{' '}
          {ROLES.map((role, i) => (
            <span key={role}>
              {i > 0 && ' · '}
              <b>{UserRoleLabels[role]}:</b> {UserRoleHints[role]}
            </span>
          ))}
          .
        </p>
      </section>
      {dialog?.kind === 'add' && <UserDialog onClose={() => set_dialog(null)} onDone={done} />}
      {dialog?.kind === 'edit' && (
        <UserDialog user={dialog.user} self={dialog.user.id === me.id} onClose={() => set_dialog(null)} onDone={done} />
      )}
      {dialog?.kind === 'password' && (
        <PasswordDialog
          target={dialog.user}
          self={dialog.user.id === me.id}
          onClose={() => set_dialog(null)}
          onDone={done}
        />
      )}
    </div>
  );
}
