import type { UpdateCheck, Role } from '../model/records';
import { ScreenFrame } from './ScreenFrame';
import { UpdatesCard } from './UpdatesCard';
import { screen_title } from './screen_titles';

interface Props {
  screen: string;
  role: Role;
  projectOpen: boolean;
  updateCheck: UpdateCheck | null;
}

const ALWAYS = new Set(['projects', 'updates']);
const ADMIN_ONLY = new Set(['users', 'backup']);

/** The screen of the current key, when the user and the open project allow it. */
export function ScreenHost({ screen, role, projectOpen, updateCheck }: Props) {
  if (screen === 'updates') return <UpdatesCard check={updateCheck} />;
  if (ADMIN_ONLY.has(screen)) return role === 'admin' ? <ScreenFrame title={screen_title(screen)} /> : null;
  if (!ALWAYS.has(screen) && !projectOpen) return null;
  // The import screen stays mounted beside the others (AppShell).
  if (screen === 'import') return null;
  return <ScreenFrame title={screen_title(screen)} />;
}
