// Accounts of the browser preview, kept under zt-preview-users.
import type { AuthState, Role, SessionUser, User, UserUpdate } from '../../model/records';
import { password_too_short } from '../../model/password_rule';
import { CORE_TEXT } from './messages';
import { hash_password, password_matches, type PasswordHash } from './password_hash';
import { is_object, read_stored, write_stored } from './storage';
import { utc_now_text } from './utc_now';

const USERS_KEY = 'zt-preview-users';

type PreviewUser = User & PasswordHash;

interface PreviewUsers {
  users: PreviewUser[];
  me: number | null;
}

const read_users = () =>
  read_stored<PreviewUsers>(USERS_KEY, () => ({ users: [], me: null }), (v) => is_object(v) && Array.isArray(v.users));

/** Read, change and write in one synchronous step, so no await can split it. */
function modify_users<T>(change: (state: PreviewUsers) => T): T {
  const state = read_users();
  const result = change(state);
  write_stored(USERS_KEY, state);
  return result;
}

function public_user({ pw_salt: _salt, pw_hash: _hash, ...user }: PreviewUser): User {
  return user;
}

function session_user(user: PreviewUser): SessionUser {
  return { id: user.id, username: user.username, display_name: user.display_name, role: user.role };
}

const same_username = (a: string, b: string) => a.trim().toLowerCase() === b.trim().toLowerCase();

function check_length(password: string): void {
  if (password_too_short(password)) throw CORE_TEXT.password_short;
}

export function auth_state(): AuthState {
  const { users, me } = read_users();
  const user = users.find((u) => u.id === me && u.active);
  return { needs_admin: users.length === 0, user: user ? session_user(user) : null };
}

export async function create_admin(username: string, displayName: string, password: string): Promise<SessionUser> {
  if (read_users().users.length > 0) throw CORE_TEXT.admin_exists;
  if (!username.trim() || !displayName.trim()) throw CORE_TEXT.names_needed;
  check_length(password);
  const now = utc_now_text();
  const admin: PreviewUser = {
    id: 1,
    username: username.trim(),
    display_name: displayName.trim(),
    role: 'admin',
    active: true,
    created_at: now,
    last_login: now,
    ...(await hash_password(password)),
  };
  write_stored(USERS_KEY, { users: [admin], me: admin.id });
  return session_user(admin);
}

export async function login(username: string, password: string): Promise<SessionUser> {
  const user = read_users().users.find((u) => same_username(u.username, username));
  if (!user || !(await password_matches(password, user))) throw CORE_TEXT.wrong_login;
  if (!user.active) throw CORE_TEXT.account_stopped;
  return modify_users((state) => {
    const stored = state.users.find((u) => u.id === user.id) ?? user;
    stored.last_login = utc_now_text();
    state.me = user.id;
    return session_user(stored);
  });
}

export function logout(): null {
  return modify_users((state) => {
    state.me = null;
    return null;
  });
}

export async function change_password(old_password: string, new_password: string): Promise<null> {
  const { users, me } = read_users();
  const user = users.find((u) => u.id === me);
  if (!user || !(await password_matches(old_password, user))) throw CORE_TEXT.wrong_current_password;
  check_length(new_password);
  if (new_password === old_password) throw CORE_TEXT.same_password;
  const hash = await hash_password(new_password);
  return modify_users((state) => {
    const stored = state.users.find((u) => u.id === user.id);
    if (stored) Object.assign(stored, hash);
    return null;
  });
}

export function list_users(): User[] {
  return read_users().users.map(public_user);
}

export async function add_user(username: string, displayName: string, password: string, role: Role): Promise<null> {
  const taken = (users: PreviewUser[]) => users.some((u) => same_username(u.username, username));
  if (!username.trim() || !displayName.trim()) throw CORE_TEXT.names_needed;
  if (taken(read_users().users)) throw CORE_TEXT.username_taken;
  check_length(password);
  const hash = await hash_password(password);
  return modify_users((state) => {
    if (taken(state.users)) throw CORE_TEXT.username_taken;
    state.users.push({
      id: state.users.reduce((max, u) => Math.max(max, u.id), 0) + 1,
      username: username.trim(),
      display_name: displayName.trim(),
      role,
      active: true,
      created_at: utc_now_text(),
      last_login: null,
      ...hash,
    });
    return null;
  });
}

export function update_user(id: number, update: UserUpdate): User {
  return modify_users((state) => {
    const user = state.users.find((u) => u.id === id);
    if (!user) throw CORE_TEXT.user_missing;
    const changes_own_role = update.role != null && update.role !== user.role;
    if (id === state.me && (changes_own_role || update.active === false)) throw CORE_TEXT.self_change;
    if (update.display_name != null) user.display_name = update.display_name;
    if (update.role != null) user.role = update.role;
    if (update.active != null) user.active = update.active;
    return public_user(user);
  });
}

export async function reset_user_password(id: number, password: string): Promise<null> {
  check_length(password);
  const hash = await hash_password(password);
  return modify_users((state) => {
    const user = state.users.find((u) => u.id === id);
    if (user) Object.assign(user, hash);
    return null;
  });
}
