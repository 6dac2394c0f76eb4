// The colour theme: stored in browser storage, carried by data-theme on the
// document element. Automatic is the absence of both.

export type ThemeId = 'light' | 'gray' | 'dark' | 'auto';

export const ThemeOptions: { id: ThemeId; label: string }[] = [
  { id: 'light', label: 'أبيض' },
  { id: 'gray', label: 'رمادي' },
  { id: 'dark', label: 'داكن' },
  { id: 'auto', label: 'تلقائي' },
];

const THEME_KEY = 'zorv-theme';
const STORED_THEMES: ThemeId[] = ['light', 'gray', 'dark'];

export function read_stored_theme(): ThemeId {
  try {
    const stored = window.localStorage.getItem(THEME_KEY) as ThemeId | null;
    return stored && STORED_THEMES.includes(stored) ? stored : 'auto';
  } catch {
    return 'auto';
  }
}

export function apply_theme(theme: ThemeId): void {
  const root = document.documentElement;
  if (theme === 'auto') root.removeAttribute('data-theme');
  else root.setAttribute('data-theme', theme);
}

export function store_theme(theme: ThemeId): void {
  try {
    if (theme === 'auto') window.localStorage.removeItem(THEME_KEY);
    else window.localStorage.setItem(THEME_KEY, theme);
  } catch {
    // the theme still applies for this session
  }
}

/**
 * The automatic theme follows the system: data-system mirrors its preference,
 * at once when it changes, so the style sheet holds each palette only once.
 */
export function follow_system_scheme(): void {
  const query = window.matchMedia?.('(prefers-color-scheme: dark)');
  if (!query) return;
  const mirror = () => document.documentElement.setAttribute('data-system', query.matches ? 'dark' : 'light');
  mirror();
  query.addEventListener('change', mirror);
}
