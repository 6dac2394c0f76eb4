import { BrandInfo } from '../brand/brand';
import { BrandLogo } from '../brand/BrandLogo';
import type { SessionUser } from '../model/records';
import { UserRoleLabels } from '../model/roles';
import { ThemeSwitch } from '../theme/ThemeSwitch';
import type { ReactNode } from 'react';

interface Props {
  user: SessionUser;
  nav: ReactNode;
  onChangePassword: () => void;
  onLogout: () => void;
}

function UserCard({ user, onChangePassword, onLogout }: Omit<Props, 'nav'>) {
  const name = user.display_name.trim();
  const initial = [...name][0] ?? '؟';
  return (
    <div className="user-card">
      <div className="user-row">
        <span className="avatar" aria-hidden="true">
          {initial}
        </span>
        <div className="user-names">
          <div className="user-name" title={user.display_name}>
            {user.display_name}
          </div>
          <div className="user-role">{UserRoleLabels[user.role] ?? user.role}</div>
        </div>
      </div>
      <div className="user-buttons">
        <button type="button" className="btn btn-sm side-button" onClick={onChangePassword}>
          تغيير كلمة السر
        </button>
        <button type="button" className="btn btn-sm side-button" onClick={onLogout}>
          تسجيل الخروج
        </button>
      </div>
    </div>
  );
}

export function Sidebar({ user, nav, onChangePassword, onLogout }: Props) {
  return (
    <aside className="sidebar">
      <BrandLogo onDark />
      {nav}
      <UserCard user={user} onChangePassword={onChangePassword} onLogout={onLogout} />
      <ThemeSwitch full />
      <div className="side-foot" dir="ltr">
        {BrandInfo.tagline}
      </div>
    </aside>
  );
}
