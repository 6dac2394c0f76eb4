// One wrapper per core command. Inside the program each is a plain call over
// the channel; in a plain browser the preview answers instead.
import type { Project } from '../model/project';
import type { CalcResult, Review } from '../model/results';
import type {
  AuthState, AppInfo, BackupEntry, BackupSettings, CadExport, ImportInput, ImportRun, ProjectMeta,
  RestoreResult, Role, SavedProfile, SessionUser, UpdateCheck, User, UserUpdate,
} from '../model/records';
import { type InvokeOptions, NATIVE_ONLY, invoke_command, is_native } from './channel';
import * as accounts from './preview/accounts';
import * as dev from './preview/dev_service';
import * as profiles from './preview/import_profiles';
import { PREVIEW_TEXT } from './preview/messages';
import * as projects from './preview/projects';

type Args = Record<string, unknown>;

function call<T>(cmd: string, args: Args, preview: () => T | Promise<T>, options?: InvokeOptions): Promise<T> {
  // then() turns a preview's thrown text into a rejection, like the core's.
  return is_native() ? invoke_command<T>(cmd, args, options) : Promise.resolve().then(preview);
}

// A project the core answers becomes the open project, which the next calls carry.
const becomes_the_project: InvokeOptions = { keep_reply: true };

const refuse = (text: string) => () => {
  throw text;
};

// Projects
export const list_projects = () => call<ProjectMeta[]>('list_projects', {}, projects.list_projects);
export const new_project = (name: string) => call<number>('new_project', { name }, () => projects.new_project(name));
export const load_project = (id: number) =>
  call<Project>('load_project', { id }, () => projects.load_project(id), becomes_the_project);
export const save_project = (id: number, project: Project) =>
  call<null>('save_project', { id, project }, () => projects.save_project(id, project));
export const delete_project = (id: number) => call<null>('delete_project', { id }, () => projects.delete_project(id));
export const duplicate_project = (id: number, name: string) =>
  call<number>('duplicate_project', { id, name }, () => projects.duplicate_project(id, name));

// Calculation and output
export const calculate = (project: Project) =>
  call<CalcResult | null>('calculate', { project }, () => dev.preview_calculate(project));
export const review = (project: Project) => call<Review | null>('review', { project }, () => dev.preview_review(project));
export const export_excel = (project: Project) =>
  call<string | null>('export_excel', { project }, refuse(PREVIEW_TEXT.excel));
export const lisp_tool_dir = () => call<string | null>('lisp_tool_dir', {}, () => null);
export const cad_dir = () => call<string | null>('cad_dir', {}, () => null);
export const open_path = (path: string) => call<null>('open_path', { path }, () => null);
export const pick_pdf_path = (name: string) => call<string | null>('pick_pdf_path', { name }, refuse(PREVIEW_TEXT.pdf));
/** Goes to the shell in both modes: the preview stops earlier, at pick_pdf_path. */
export const print_pdf = (path: string) => invoke_command<null>('print_pdf', { path });

// CAD import
export const import_run = (project: Project, input: ImportInput) =>
  call<ImportRun>('import_run', { project, input }, () => dev.preview_import_run(project, input));
export const import_apply = (project: Project, input: ImportInput) =>
  call<Project>('import_apply', { project, input }, () => dev.preview_import_apply(project, input), becomes_the_project);
export const import_profiles = () => call<SavedProfile[]>('import_profiles', {}, profiles.import_profiles);
export const import_profile_save = (saved: SavedProfile) =>
  call<SavedProfile[]>('import_profile_save', { saved }, () => profiles.import_profile_save(saved));
export const latest_cad_export = () =>
  call<CadExport | null>('latest_cad_export', {}, refuse(PREVIEW_TEXT.latest_cad));
export const take_cad_send = () => call<CadExport | null>('take_cad_send', {}, () => null);
export const open_cad_dir = () => call<null>('open_cad_dir', {}, refuse(NATIVE_ONLY));

// Application and accounts
/** The running version; empty in the preview. */
export const app_info = () =>
  is_native() ? invoke_command<AppInfo>('app_info').then((info) => info.version) : Promise.resolve('');
export const auth_state = () => call<AuthState>('auth_state', {}, accounts.auth_state);
export const create_admin = (username: string, displayName: string, password: string) =>
  call<SessionUser>('create_admin', { username, displayName, password }, () =>
    accounts.create_admin(username, displayName, password),
  );
export const login = (username: string, password: string) =>
  call<SessionUser>('login', { username, password }, () => accounts.login(username, password));
export const logout = () => call<null>('logout', {}, accounts.logout);
export const change_password = (old_password: string, new_password: string) =>
  call<null>('change_password', { old: old_password, new: new_password }, () =>
    accounts.change_password(old_password, new_password),
  );
export const admin_reset = (text: string, password: string) =>
  call<string>('admin_reset', { text, password }, refuse(PREVIEW_TEXT.admin_reset));
/** This device's code, which a recovery file is bound to. */
export const device_code = () => call<string>('device_code', {}, refuse(NATIVE_ONLY));
export const list_users = () => call<User[]>('list_users', {}, accounts.list_users);
export const add_user = (username: string, displayName: string, password: string, role: Role) =>
  call<null>('add_user', { username, displayName, password, role }, () =>
    accounts.add_user(username, displayName, password, role),
  );
export const update_user = (id: number, update: UserUpdate) =>
  call<User>('update_user', { id, update }, () => accounts.update_user(id, update));
export const reset_user_password = (id: number, password: string) =>
  call<null>('reset_user_password', { id, password }, () => accounts.reset_user_password(id, password));

// Project documents
export const save_project_file = (id: number, name: string) =>
  call<string | null>('save_project_file', { id, name }, refuse(PREVIEW_TEXT.save_file));
/** A null path lets the core ask with its open dialog. */
export const open_project_file = (path: string | null) =>
  call<number | null>('open_project_file', { path }, refuse(PREVIEW_TEXT.open_file));
export const take_open_file = () => call<string | null>('take_open_file', {}, () => null);

// Backups
export const backup_settings = () =>
  call<BackupSettings>('backup_settings', {}, () => ({ auto: true, keep: 14, dir: '~/Documents/ZORV/Backups' }));
export const save_backup_settings = (auto: boolean, keep: number) =>
  call<null>('save_backup_settings', { auto, keep }, refuse(PREVIEW_TEXT.backup));
export const list_backups = () => call<BackupEntry[]>('list_backups', {}, () => []);
export const create_backup = (stamp: string) => call<string>('create_backup', { stamp }, refuse(PREVIEW_TEXT.backup));
export const backup_to_file = (stamp: string) =>
  call<string | null>('backup_to_file', { stamp }, refuse(PREVIEW_TEXT.backup));
export const auto_backup = (day: string) => call<string | null>('auto_backup', { day }, () => null);
/** A null file lets the core ask with its open dialog. */
export const restore_backup = (file: string | null, stamp: string) =>
  call<RestoreResult | null>('restore_backup', { file, stamp }, refuse(PREVIEW_TEXT.backup));
export const open_backup_dir = () => call<null>('open_backup_dir', {}, refuse(PREVIEW_TEXT.backup));

// Updates
export const check_update = () => call<UpdateCheck | null>('check_update', {}, () => null);
export const install_update = () => call<string>('install_update', {}, refuse(PREVIEW_TEXT.update));
export const open_updates_dir = () => call<null>('open_updates_dir', {}, refuse(NATIVE_ONLY));

// The preview's example project (the program never offers it)
export const example_available = () => (is_native() ? Promise.resolve(false) : dev.preview_example_available());
export const load_example = () => dev.preview_load_example();
