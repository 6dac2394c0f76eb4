import type { Profile } from './records';

/**
 * The page's default import profile, from which the import screen starts.
 * The core's own default has two more floor pairs ("1ST", "2ND"); the page
 * keeps its eight.
 */
export const DefaultImportProfile: Readonly<Profile> = {
  office: '',
  floor_map: [
    ['FOUNDATION', 'رقاب الأعمدة'],
    ['BASEMENT', 'السرداب'],
    ['GROUND', 'الأرضي'],
    ['FIRST', 'الأول'],
    ['SECOND', 'الثاني'],
    ['SECOUND', 'الثاني'],
    ['ROOF', 'السطح'],
    ['TOP', 'السطح'],
  ],
  wall_types: [
    ['EXT_25', 'أبيض 25'],
    ['EXT_20', 'أبيض 20'],
    ['INT_20', 'أسود 20'],
    ['INT_15', 'أسود 15'],
    ['INT_10', 'أسود 10'],
  ],
  door_block: 'أسود 15',
  window_block: 'أبيض 20',
  slab_kind: 'سقف مصمت',
  slab_t: 0.2,
};

/** A fresh deep copy of the default, with a saved profile's keys laid over it. */
export function import_profile(over: Partial<Profile> = {}): Profile {
  return structuredClone({ ...DefaultImportProfile, ...over }) as Profile;
}

/**
 * Trimmed of Unicode White_Space, as the core trims office names: unlike
 * String.trim it keeps U+FEFF and strips U+0085.
 */
export function trim_white_space(text: string): string {
  return text.replace(/^[\t-\r \x85\xa0\u1680\u2000-\u200a\u2028\u2029\u202f\u205f\u3000]+/u, '').replace(
    /[\t-\r \x85\xa0\u1680\u2000-\u200a\u2028\u2029\u202f\u205f\u3000]+$/u,
    '',
  );
}
