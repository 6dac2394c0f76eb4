import { useState } from 'react';
import { PASSWORDS_DIFFER, PASSWORD_TOO_SHORT, password_too_short } from '../model/password_rule';
import type { SessionUser } from '../model/records';
import { create_admin } from '../native/commands';
import { LoginLayout } from './LoginLayout';
import { NewPasswordFields, useNewPassword } from '../shared/NewPasswordFields';
import { TextField } from '../shared/TextField';
import { useFormAction } from '../shared/use_form_action';

export function FirstAdminScreen({ onDone }: { onDone: (user: SessionUser) => void }) {
  const [username, set_username] = useState('admin');
  const [display_name, set_display_name] = useState('مدير النظام');
  const pair = useNewPassword();
  const { password } = pair;
  const { busy, error, set_error, run } = useFormAction();

  const submit = () => {
    set_error('');
    if (password_too_short(password)) return set_error(PASSWORD_TOO_SHORT);
    if (pair.differs) return set_error(PASSWORDS_DIFFER);
    void run(async () => onDone(await create_admin(username, display_name, password)));
  };

  return (
    <LoginLayout
      title="أول تشغيل — حساب المدير"
      subtitle="أنشئ حساب مدير البرنامج. المدير هو من يضيف المستخدمين ويحدد صلاحياتهم."
      error={error}
      onSubmit={submit}
    >
      <TextField label="اسم المستخدم" value={username} onChange={set_username} autoComplete="username" autoFocus ltr />
      <TextField label="الاسم الظاهر" value={display_name} onChange={set_display_name} />
      <NewPasswordFields pair={pair} label="كلمة السر (8 أحرف على الأقل)" confirmLabel="أكّد كلمة السر" />
      <p className="hint">احفظ كلمة السر في مكان آمن. إذا نسيتها فسيلزمك ملف استرجاع من الدعم الفني.</p>
      <button type="submit" className="btn btn-red wide" disabled={busy}>
        {busy ? 'جارٍ الحفظ…' : 'إنشاء الحساب والدخول'}
      </button>
    </LoginLayout>
  );
}
