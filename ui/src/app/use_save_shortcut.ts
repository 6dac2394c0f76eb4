import { useEffect } from 'react';
import { useLatest } from '../shared/use_latest';

/**
 * Ctrl+S or Cmd+S. On a layout whose S key gives another letter (Arabic gives
 * "س") the physical key decides; a Latin layout keeps its own letter, so the
 * key that types "s" there saves.
 */
export function is_save_shortcut(e: KeyboardEvent): boolean {
  if (!(e.ctrlKey || e.metaKey)) return false;
  const key = e.key.toLowerCase();
  return key === 's' || (!/^[a-z]$/.test(key) && e.code === 'KeyS');
}

export function useSaveShortcut(save: () => void) {
  const latest = useLatest(save);
  useEffect(() => {
    const on_key = (e: KeyboardEvent) => {
      if (!is_save_shortcut(e)) return;
      e.preventDefault();
      latest.current();
    };
    window.addEventListener('keydown', on_key);
    return () => window.removeEventListener('keydown', on_key);
  }, [latest]);
}
