import type { FormEvent, ReactNode } from 'react';
import { BrandInfo } from '../brand/brand';
import { BrandMark } from '../brand/BrandMark';
import { BrandNames } from '../brand/BrandNames';
import { is_native } from '../native/channel';
import { ThemeSwitch } from '../theme/ThemeSwitch';

interface Props {
  title: string;
  subtitle: string;
  error: string;
  onSubmit: () => void;
  children: ReactNode;
}

function BrandPanel() {
  return (
    <aside className="login-brand">
      <div className="login-brand-top">
        <BrandMark size={44} onDark />
        <BrandNames namesClassName="login-brand-names" />
      </div>
      <div className="login-pitch">
        <h2>{BrandInfo.pitch}</h2>
        <p>{BrandInfo.pitchSub}</p>
      </div>
      <div className="login-brand-foot">
        {BrandInfo.name} | {BrandInfo.nameAr}
      </div>
      <div className="login-brand-shape" aria-hidden="true" />
    </aside>
  );
}

/** The two-panel page of the sign-in forms. */
export function LoginLayout({ title, subtitle, error, onSubmit, children }: Props) {
  const native = is_native();
  const submit = (e: FormEvent) => {
    e.preventDefault();
    onSubmit();
  };
  return (
    <div className="login-page">
      <BrandPanel />
      <main className="login-form-panel">
        <form className="login-form" noValidate onSubmit={submit} aria-label={title}>
          <BrandMark size={44} />
          <h1 className="login-title">{title}</h1>
          <p className="hint">{subtitle}</p>
          {error && (
            <div className="bar bar-error" role="alert">
              {error}
            </div>
          )}
          {children}
          <ThemeSwitch />
          <div className="login-note">
            <span className={native ? 'dot dot-ok' : 'dot dot-warn'} aria-hidden="true" />
            {native ? 'جميع البيانات محفوظة على هذا الجهاز' : 'وضع المعاينة — البيانات في المتصفح فقط'}
          </div>
        </form>
      </main>
    </div>
  );
}
