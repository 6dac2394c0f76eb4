import { useState } from 'react';
import type { SessionUser } from '../model/records';
import { login } from '../native/commands';
import { ForgotPasswordScreen } from './ForgotPasswordScreen';
import { LoginLayout } from './LoginLayout';
import { TextField } from '../shared/TextField';
import { useFormAction } from '../shared/use_form_action';

interface Props {
  onLogin: (user: SessionUser) => void;
  /** A green notice the form starts with, such as the outcome of a restore. */
  notice?: string | null;
}

export function LoginScreen({ onLogin, notice: first_notice }: Props) {
  const [username, set_username] = useState('');
  const [password, set_password] = useState('');
  const [notice, set_notice] = useState(first_notice ?? '');
  const [forgot, set_forgot] = useState(false);
  const { busy, error, set_error, run } = useFormAction();

  if (forgot) {
    return (
      <ForgotPasswordScreen
        onCancel={() => set_forgot(false)}
        onDone={(name) => {
          set_username(name);
          set_password('');
          set_notice(`✓ تم تغيير كلمة سر «${name}» — سجّل الدخول بالكلمة الجديدة.`);
          set_forgot(false);
        }}
      />
    );
  }

  const submit = () => {
    set_error('');
    // The core trims the name and gives its own refusals.
    void run(async () => onLogin(await login(username, password)));
  };

  return (
    <LoginLayout
      title="تسجيل الدخول"
      subtitle="مرحباً بك — سجّل الدخول بحسابك للمتابعة."
      error={error}
      onSubmit={submit}
    >
      <TextField label="اسم المستخدم" value={username} onChange={set_username} autoComplete="username" autoFocus />
      <TextField
        label="كلمة السر"
        value={password}
        onChange={set_password}
        password
        autoComplete="current-password"
      />
      {notice && (
        <div className="bar bar-ok" role="status">
          {notice}
        </div>
      )}
      <button type="submit" className="btn btn-red wide" disabled={busy}>
        {busy ? 'جارٍ الدخول…' : 'دخول'}
      </button>
      <button
        type="button"
        className="link-button"
        onClick={() => {
          set_error('');
          set_notice('');
          set_forgot(true);
        }}
      >
        نسيت كلمة السر؟
      </button>
    </LoginLayout>
  );
}
