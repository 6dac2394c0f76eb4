import { act, render } from '@testing-library/react';
import { vi } from 'vitest';
import { AppRoot } from '../app/AppRoot';
import { SPLASH_MS } from '../signin/SplashScreen';
import { install_fake_bridge, type Answer } from './fake_bridge';

/** What a fresh core answers at the page's start and after each sign-in. */
export const QUIET_CORE: Record<string, Answer> = {
  check_update: () => null,
  app_info: () => ({ version: '0.9.1', db_path: '/home/u/.local/share/app.zorv.desktop/zt.db' }),
  auth_state: () => ({ needs_admin: false, user: null }),
  auto_backup: () => null,
  take_open_file: () => null,
  take_cad_send: () => null,
  logout: () => null,
  list_projects: () => [],
};

export async function pass_splash() {
  await act(async () => {
    await vi.advanceTimersByTimeAsync(SPLASH_MS);
  });
}

/** Renders the page against a fake core (none: the browser preview) and waits out the splash. */
export async function start_app(answers?: Record<string, Answer>) {
  vi.useFakeTimers({ shouldAdvanceTime: true });
  const bridge = answers ? install_fake_bridge({ ...QUIET_CORE, ...answers }) : undefined;
  const view = render(<AppRoot />);
  await pass_splash();
  return { bridge, view };
}
