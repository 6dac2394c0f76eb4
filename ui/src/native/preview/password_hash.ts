// Preview accounts keep only a per-user salt and a salted PBKDF2 hash.
const ITERATIONS = 310_000;

const to_hex = (bytes: Uint8Array) => Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');

function from_hex(hex: string): Uint8Array<ArrayBuffer> {
  const bytes = new Uint8Array(hex.length / 2);
  for (let i = 0; i < bytes.length; i++) bytes[i] = parseInt(hex.slice(i * 2, i * 2 + 2), 16);
  return bytes;
}

async function derive(password: string, salt: Uint8Array<ArrayBuffer>): Promise<string> {
  const key = await crypto.subtle.importKey('raw', new TextEncoder().encode(password), 'PBKDF2', false, ['deriveBits']);
  const bits = await crypto.subtle.deriveBits({ name: 'PBKDF2', hash: 'SHA-256', salt, iterations: ITERATIONS }, key, 256);
  return to_hex(new Uint8Array(bits));
}

export interface PasswordHash {
  pw_salt: string;
  pw_hash: string;
}

export async function hash_password(password: string): Promise<PasswordHash> {
  const salt = crypto.getRandomValues(new Uint8Array(16));
  return { pw_salt: to_hex(salt), pw_hash: await derive(password, salt) };
}

export async function password_matches(password: string, stored: PasswordHash): Promise<boolean> {
  const hash = await derive(password, from_hex(stored.pw_salt));
  let diff = hash.length ^ stored.pw_hash.length;
  for (let i = 0; i < hash.length; i++) diff |= hash.charCodeAt(i) ^ stored.pw_hash.charCodeAt(i);
  return diff === 0;
}
