import { useEffect, useRef, useState } from 'react';
import { useSupportContacts } from '../brand/support_contacts';
import { PASSWORDS_DIFFER } from '../model/password_rule';
import { admin_reset, device_code } from '../native/commands';
import { LoginLayout } from './LoginLayout';
import { NewPasswordFields, useNewPassword } from '../shared/NewPasswordFields';
import { read_file_text } from './read_file_text';
import { useFormAction } from '../shared/use_form_action';

interface Props {
  onCancel: () => void;
  onDone: (username: string) => void;
}

function DeviceCode() {
  const [code, set_code] = useState('');
  const [copied, set_copied] = useState('');

  useEffect(() => {
    device_code().then(set_code, () => set_code(''));
  }, []);

  const copy = () => {
    navigator.clipboard?.writeText(code).then(
      () => set_copied(code),
      () => {},
    );
  };

  return (
    <div className="device-code">
      <output className="device-code-text num" aria-label="كود هذا الجهاز">
        {code || '…'}
      </output>
      <button type="button" className="btn btn-ghost btn-sm" disabled={!code} onClick={copy}>
        {copied && copied === code ? '✓ تم النسخ' : 'نسخ'}
      </button>
    </div>
  );
}

export function ForgotPasswordScreen({ onCancel, onDone }: Props) {
  const [file, set_file] = useState<File | null>(null);
  const pair = useNewPassword();
  const picker = useRef<HTMLInputElement>(null);
  const support = useSupportContacts();
  const { busy, error, set_error, run } = useFormAction();

  const submit = () => {
    set_error('');
    if (!file) return set_error('اختر ملف الاسترجاع (.zvreset) أولاً');
    if (pair.differs) return set_error(PASSWORDS_DIFFER);
    // The length rule is the core's.
    void run(async () => onDone(await admin_reset(await read_file_text(file), pair.password)));
  };

  return (
    <LoginLayout
      title="نسيت كلمة السر"
      subtitle="إذا كنت مستخدماً عادياً فاطلب من مدير البرنامج كلمة سر جديدة. هذه الصفحة للمدير."
      error={error}
      onSubmit={submit}
    >
      <p className="hint">
        1) أرسل إلى الدعم الفني <b>كود هذا الجهاز</b> مع <b>اسم دخول المدير</b>:
      </p>
      <DeviceCode />
      {support && (
        <p className="support-line">
          {support.phone && (
            <>
              الهاتف / واتساب: <b className="num" dir="ltr">{support.phone}</b>{' '}
            </>
          )}
          {support.email && (
            <>
              البريد: <b className="num" dir="ltr">{support.email}</b>
            </>
          )}
        </p>
      )}
      <p className="hint">
        2) سيصلك ملف استرجاع (<span className="num">.zvreset</span>) يعمل على هذا الجهاز فقط ولمرة واحدة.
      </p>
      <div className="field-row">
        <span className="field-label">ملف الاسترجاع</span>
        <button type="button" className="btn btn-ghost wide file-button" onClick={() => picker.current?.click()}>
          {file ? <span dir="ltr">{file.name}</span> : 'اختر ملف الاسترجاع'}
        </button>
        <input
          ref={picker}
          type="file"
          hidden
          accept=".zvreset,application/json,text/plain"
          aria-label="ملف الاسترجاع"
          onChange={(e) => set_file(e.target.files?.[0] ?? null)}
        />
      </div>
      <NewPasswordFields pair={pair} label="كلمة السر الجديدة (8 أحرف على الأقل)" confirmLabel="أكّد كلمة السر" />
      <button type="submit" className="btn btn-red wide" disabled={busy}>
        {busy ? 'جارٍ…' : 'تغيير كلمة السر'}
      </button>
      <button type="button" className="link-button" onClick={onCancel}>
        رجوع لتسجيل الدخول
      </button>
    </LoginLayout>
  );
}
