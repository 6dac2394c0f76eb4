import { useId, useState, type FormEvent } from 'react';
import { PASSWORDS_DIFFER } from '../model/password_rule';
import { change_password } from '../native/commands';
import { ModalDialog } from '../shared/ModalDialog';
import { TextField } from '../signin/TextField';
import { use_form_action } from '../signin/use_form_action';

interface Props {
  onClose: () => void;
  onDone: (message: string) => void;
}

/** The signed-in user's own password; the core checks the current one and the length. */
export function PasswordDialog({ onClose, onDone }: Props) {
  const title_id = useId();
  const [current, set_current] = useState('');
  const [fresh, set_fresh] = useState('');
  const [confirm, set_confirm] = useState('');
  const { busy, error, set_error, run } = use_form_action();

  const submit = (e: FormEvent) => {
    e.preventDefault();
    set_error('');
    if (fresh !== confirm) return set_error(PASSWORDS_DIFFER);
    void run(async () => {
      await change_password(current, fresh);
      onDone('تم تغيير كلمة السر');
    });
  };

  return (
    <ModalDialog labelledBy={title_id} onCancel={onClose} onSubmit={submit}>
      <h3 id={title_id}>تغيير كلمة السر</h3>
      {error && (
        <div className="bar bar-error" role="alert">
          {error}
        </div>
      )}
      <TextField
        label="كلمة السر الحالية"
        value={current}
        onChange={set_current}
        password
        autoComplete="current-password"
        autoFocus
      />
      <TextField label="الجديدة (8 أحرف على الأقل)" value={fresh} onChange={set_fresh} password autoComplete="new-password" />
      <TextField label="تأكيد الجديدة" value={confirm} onChange={set_confirm} password autoComplete="new-password" />
      <div className="dialog-buttons">
        <button type="button" className="btn btn-ghost" onClick={onClose}>
          إلغاء
        </button>
        <button type="submit" className="btn btn-primary" disabled={busy}>
          {busy ? 'جارٍ الحفظ…' : 'حفظ'}
        </button>
      </div>
    </ModalDialog>
  );
}
