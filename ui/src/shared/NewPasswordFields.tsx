import { useState } from 'react';
import { TextField } from './TextField';

/** A new password and its confirmation, as every form that sets a password asks for them. */
export function useNewPassword() {
  const [password, set_password] = useState('');
  const [confirm, set_confirm] = useState('');
  return { password, confirm, set_password, set_confirm, differs: password !== confirm };
}

export type NewPassword = ReturnType<typeof useNewPassword>;

interface Props {
  pair: NewPassword;
  label: string;
  confirmLabel: string;
  autoFocus?: boolean;
}

/** The two fields of a new password; each form names them in its own words. */
export function NewPasswordFields({ pair, label, confirmLabel, autoFocus }: Props) {
  return (
    <>
      <TextField
        label={label}
        value={pair.password}
        onChange={pair.set_password}
        password
        autoComplete="new-password"
        autoFocus={autoFocus}
      />
      <TextField label={confirmLabel} value={pair.confirm} onChange={pair.set_confirm} password autoComplete="new-password" />
    </>
  );
}
