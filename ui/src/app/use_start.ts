import { useEffect, useState } from 'react';
import type { AuthState, UpdateCheck } from '../model/records';
import { app_info, auth_state, check_update } from '../native/commands';

const SIGNED_OUT: AuthState = { needs_admin: false, user: null };

/** The three questions of the page's start, sent together without waiting for one another. */
export function useStart() {
  const [update_check, set_update_check] = useState<UpdateCheck | null>(null);
  const [version, set_version] = useState('');
  const [auth, set_auth] = useState<AuthState | null>(null);

  useEffect(() => {
    check_update().then(set_update_check, () => set_update_check(null));
    app_info().then(set_version, () => set_version(''));
    auth_state().then(set_auth, () => set_auth(SIGNED_OUT));
  }, []);

  return { update_check, version, auth, set_auth };
}
