import { useState } from 'react';
import { PASSWORDS_DIFFER } from '../model/password_rule';
import type { User } from '../model/records';
import { change_password, reset_user_password } from '../native/commands';
import { NewPasswordFields, useNewPassword } from '../shared/NewPasswordFields';
import { TextField } from '../shared/TextField';
import { useFormAction } from '../shared/use_form_action';
import { ModalForm } from '../shared/ModalForm';

interface Props {
  /** The account whose password an administrator sets; none for the own account. */
  target?: User | null;
  /** The signed-in user's own account: the current password is asked. */
  self?: boolean;
  onClose: () => void;
  onDone: (message: string) => void;
}

/** The own password (current one asked) or another user's (set by an administrator); the core checks the rest. */
export function PasswordDialog({ target, self = !target, onClose, onDone }: Props) {
  const [current, set_current] = useState('');
  const pair = useNewPassword();
  const { busy, error, set_error, run } = useFormAction();

  const submit = () => {
    set_error('');
    if (pair.differs) return set_error(PASSWORDS_DIFFER);
    void run(async () => {
      if (self || !target) await change_password(current, pair.password);
      else await reset_user_password(target.id, pair.password);
      onDone('تم تغيير كلمة السر');
    });
  };

  return (
    <ModalForm
      title={self || !target ? 'تغيير كلمة السر' : `كلمة سر جديدة لـ «${target.username}»`}
      error={error}
      busy={busy}
      submit="حفظ"
      onSubmit={submit}
      onClose={onClose}
    >
      {self && (
        <TextField
          label="كلمة السر الحالية"
          value={current}
          onChange={set_current}
          password
          autoComplete="current-password"
          autoFocus
        />
      )}
      <NewPasswordFields pair={pair} label="الجديدة (8 أحرف على الأقل)" confirmLabel="تأكيد الجديدة" autoFocus={!self} />
    </ModalForm>
  );
}
