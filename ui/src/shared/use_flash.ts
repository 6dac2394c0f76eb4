import { useEffect, useState } from 'react';

export interface Flash {
  tone: 'ok' | 'info';
  text: string;
}

export const FLASH_MS = 6000;

/** A message that clears itself six seconds after it was set. */
export function useFlash() {
  const [flash, set_flash] = useState<Flash | null>(null);
  useEffect(() => {
    if (!flash) return;
    const timer = setTimeout(() => set_flash(null), FLASH_MS);
    return () => clearTimeout(timer);
  }, [flash]);
  return [flash, set_flash] as const;
}
