import { useState } from 'react';
import type { SessionUser } from '../model/records';
import { FirstAdminScreen } from '../signin/FirstAdminScreen';
import { LoginScreen } from '../signin/LoginScreen';
import { SplashScreen } from '../signin/SplashScreen';
import { AppShell } from './AppShell';
import { UpdateBar } from './UpdateBar';
import { useStart } from './use_start';

const run_now = (action: () => void) => action();

/** Splash, then sign-in, then the working frame. */
export function AppRoot() {
  const { update_check, version, auth, set_auth } = useStart();
  const [splash_done, set_splash_done] = useState(false);
  // undefined: not yet taken from the auth state
  const [chosen_user, set_user] = useState<SessionUser | null | undefined>(undefined);
  const user = chosen_user === undefined ? (auth?.user ?? null) : chosen_user;
  const [login_notice, set_login_notice] = useState<string | null>(null);

  const sign_in = (signed_in: SessionUser) => {
    set_login_notice(null);
    set_user(signed_in);
  };

  if (!splash_done || !auth) return <SplashScreen version={version} onDone={() => set_splash_done(true)} />;

  if (user) {
    return (
      <AppShell
        user={user}
        updateCheck={update_check}
        onSignedOut={() => set_user(null)}
        onRestored={(result) => {
          set_login_notice(
            `✓ تم الاسترجاع (${result.projects} مشروع). نسخة من البيانات السابقة محفوظة في: ${result.safety_copy} — سجّل الدخول من جديد.`,
          );
          set_user(null);
        }}
      />
    );
  }

  return (
    <div className="signin">
      <UpdateBar check={update_check} guard={run_now} edge />
      {auth.needs_admin ? (
        <FirstAdminScreen
          onDone={(admin) => {
            set_auth({ needs_admin: false, user: admin });
            set_user(admin);
          }}
        />
      ) : (
        // A new notice starts a clean form.
        <LoginScreen key={login_notice ?? ''} notice={login_notice} onLogin={sign_in} />
      )}
    </div>
  );
}
