// Saved import profiles of the browser preview, kept under zt-preview-import-profiles.
import { trim_white_space } from '../../model/import_profile';
import type { SavedProfile } from '../../model/records';
import { CORE_TEXT } from './messages';
import { read_stored, write_stored } from './storage';

const PROFILES_KEY = 'zt-preview-import-profiles';

// Offices compare as the core compares them: trimmed of White_Space only.
const office_of = (saved: SavedProfile) => trim_white_space(saved?.profile?.office ?? '');

export function import_profiles(): SavedProfile[] {
  return read_stored<SavedProfile[]>(PROFILES_KEY, () => [], Array.isArray);
}

export function import_profile_save(saved: SavedProfile): SavedProfile[] {
  const office = office_of(saved);
  if (!office) throw CORE_TEXT.office_needed;
  const list = [...import_profiles().filter((p) => office_of(p) !== office), saved];
  write_stored(PROFILES_KEY, list);
  return list;
}
