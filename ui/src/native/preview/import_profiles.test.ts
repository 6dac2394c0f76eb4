import { expect, test } from 'vitest';
import type { SavedProfile } from '../../model/records';
import { import_profile_save, import_profiles } from './import_profiles';

const saved = (office: string, kind = 'COL'): SavedProfile =>
  ({ profile: { office }, templates: [{ kind, roles: [] }] }) as unknown as SavedProfile;

test('saving again under the same office (blanks aside) replaces the earlier profile', () => {
  import_profile_save(saved('مكتب أ', 'COL'));
  import_profile_save(saved('Office'));
  const list = import_profile_save(saved('  مكتب أ ', 'BEAM_CONT'));
  expect(list.map((p) => p.profile.office)).toEqual(['Office', '  مكتب أ ']);
  expect(list[1].templates[0].kind).toBe('BEAM_CONT');
  expect(import_profiles()).toEqual(list);
});

test('letter case makes another office', () => {
  import_profile_save(saved('office'));
  expect(import_profile_save(saved('Office'))).toHaveLength(2);
});

test.each([saved('   '), { templates: [] } as unknown as SavedProfile])('a profile without an office is refused', (profile) => {
  expect(() => import_profile_save(profile)).toThrow('اكتب اسم المكتب لحفظ القالب');
  expect(import_profiles()).toEqual([]);
});

test('offices compare trimmed of White_Space as the core trims them: a no-break space goes, a zero-width space and a BOM stay', () => {
  localStorage.clear();
  import_profile_save(saved('مكتب'));
  expect(import_profile_save(saved('مكتب\u00a0')).map((p) => p.profile.office)).toEqual(['مكتب\u00a0']);
  expect(import_profile_save(saved('مكتب\u200b'))).toHaveLength(2);
  expect(import_profile_save(saved('\ufeffمكتب'))).toHaveLength(3);
  expect(() => import_profile_save(saved('\u0085'))).toThrow('اكتب اسم المكتب لحفظ القالب');
});
