import { useId, useState } from 'react';
import { PASSWORDS_DIFFER } from '../model/password_rule';
import type { Role, User } from '../model/records';
import { ROLES, UserRoleHints, UserRoleLabels } from '../model/roles';
import { add_user, update_user } from '../native/commands';
import { NewPasswordFields, useNewPassword } from '../shared/NewPasswordFields';
import { TextField } from '../shared/TextField';
import { useFormAction } from '../shared/use_form_action';
import { ModalForm } from '../shared/ModalForm';

interface Props {
  /** The account to edit; none to add one. */
  user?: User | null;
  /** The administrator edits the own account: the role stays. */
  self?: boolean;
  onClose: () => void;
  onDone: (message: string) => void;
}

/** Adds an account, or edits one's display name and role; the core gives every refusal but a mistyped password. */
export function UserDialog({ user, self = false, onClose, onDone }: Props) {
  const role_id = useId();
  const [username, set_username] = useState(user?.username ?? '');
  const [display_name, set_display_name] = useState(user?.display_name ?? '');
  const [role, set_role] = useState<Role>(user?.role ?? 'engineer');
  const pair = useNewPassword();
  const { busy, error, set_error, run } = useFormAction();

  const submit = () => {
    set_error('');
    if (!user && pair.differs) return set_error(PASSWORDS_DIFFER);
    void run(async () => {
      if (user) {
        await update_user(user.id, { display_name, role });
        onDone(`تم تعديل «${user.username}»`);
      } else {
        await add_user(username, display_name, pair.password, role);
        onDone(`تمت إضافة «${username.trim()}»`);
      }
    });
  };

  return (
    <ModalForm
      title={user ? `تعديل «${user.username}»` : 'مستخدم جديد'}
      error={error}
      busy={busy}
      submit={user ? 'حفظ' : 'إضافة'}
      wide
      onSubmit={submit}
      onClose={onClose}
    >
      <TextField
        label="اسم الدخول"
        value={username}
        onChange={set_username}
        ltr
        autoComplete="off"
        autoFocus={!user}
        disabled={!!user}
      />
      <TextField label="الاسم الظاهر" value={display_name} onChange={set_display_name} autoFocus={!!user} />
      <div className="field-row">
        <label htmlFor={role_id}>الصلاحية</label>
        <select
          id={role_id}
          className="field"
          value={role}
          disabled={self}
          onChange={(e) => set_role(e.target.value as Role)}
        >
          {ROLES.map((r) => (
            <option key={r} value={r}>
              {UserRoleLabels[r]} — {UserRoleHints[r]}
            </option>
          ))}
        </select>
        {self && <p className="hint">لا يمكنك تغيير صلاحيتك بنفسك.</p>}
      </div>
      {!user && (
        <>
          <NewPasswordFields pair={pair} label="كلمة السر (8 أحرف على الأقل)" confirmLabel="تأكيد كلمة السر" />
        </>
      )}
    </ModalForm>
  );
}
