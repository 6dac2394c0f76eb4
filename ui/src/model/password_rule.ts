const MIN_PASSWORD_CHARS = 8;

export const PASSWORD_TOO_SHORT = 'يجب ألا تقل كلمة السر عن 8 أحرف';
export const PASSWORDS_DIFFER = 'كلمتا السر غير متطابقتين';

/**
 * Counted in Unicode characters as the core counts them: a string's length in
 * UTF-16 units would let 4 emoji pass as 8 characters here and be refused there.
 */
export function password_too_short(password: string): boolean {
  return [...password].length < MIN_PASSWORD_CHARS;
}
