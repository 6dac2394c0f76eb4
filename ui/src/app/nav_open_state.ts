import { useState } from 'react';

const NAV_OPEN_KEY = 'zorv-nav-open';
const DEFAULT_OPEN: Record<string, boolean> = { s1: true, s4: true, system: false };

function read_nav_open(): Record<string, boolean> {
  try {
    const stored: unknown = JSON.parse(window.localStorage.getItem(NAV_OPEN_KEY) ?? '{}');
    return typeof stored === 'object' && stored !== null && !Array.isArray(stored)
      ? { ...DEFAULT_OPEN, ...(stored as Record<string, boolean>) }
      : { ...DEFAULT_OPEN };
  } catch {
    return { ...DEFAULT_OPEN };
  }
}

/** Which navigation groups the user left open, kept across starts. */
export function useNavOpen() {
  const [marked, set_marked] = useState(read_nav_open);
  function mark(group: string, open: boolean) {
    const next = { ...marked, [group]: open };
    set_marked(next);
    try {
      window.localStorage.setItem(NAV_OPEN_KEY, JSON.stringify(next));
    } catch {
      // kept for this session only
    }
  }
  return [marked, mark] as const;
}
