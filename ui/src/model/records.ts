// Records the commands exchange besides the project and its results.
import type { Project } from './project';

export type Role = 'admin' | 'engineer' | 'viewer';

export interface SessionUser {
  id: number;
  username: string;
  display_name: string;
  role: Role;
}

export interface User extends SessionUser {
  active: boolean;
  created_at: string;
  last_login: string | null;
}

/** Only the keys that change; an absent key leaves the stored value. */
export interface UserUpdate {
  display_name?: string;
  role?: Role;
  active?: boolean;
}

export interface AuthState {
  needs_admin: boolean;
  user: SessionUser | null;
}

export interface AppInfo {
  version: string;
  db_path: string;
}

/** Times in Unix seconds. */
export interface ProjectMeta {
  id: number;
  name: string;
  client: string;
  plot_no: string;
  created_at: number;
  updated_at: number;
}

export interface BackupEntry {
  file: string;
  size: number;
  modified: number;
  kind: 'manual' | 'auto' | 'before_restore';
}

export interface BackupSettings {
  auto: boolean;
  keep: number;
  dir: string;
}

export interface RestoreResult {
  safety_copy: string;
  projects: number;
  users: number;
}

export interface UpdateManifest {
  version: string;
  released: string;
  notes: string;
}

export interface UpdateCheck {
  current: string;
  dir: string;
  found: UpdateManifest | null;
  rejected: string[];
}

export interface CadExport {
  folder: string;
  project: string;
  modified: number;
  quantities: string;
  tables: string | null;
}

// CAD import

/** [drawing text, project value] */
export type TextPair = [string, string];

export interface Profile {
  office: string;
  floor_map: TextPair[];
  wall_types: TextPair[];
  door_block: string;
  window_block: string;
  slab_kind: string;
  slab_t: number;
}

export interface TableTemplate {
  kind: string;
  roles: TextPair[];
}

export interface SavedProfile {
  profile: Profile;
  templates: TableTemplate[];
}

export interface TableMapping {
  header_row: number;
  sub_row: number | null;
  roles: string[];
}

/** [table position, row, column, new text] */
export type CellEdit = [number, number, number, string];

export interface ImportInput {
  quantities?: string;
  tables?: string;
  profile?: Profile;
  templates?: TableTemplate[];
  maps?: TableMapping[];
  edits?: CellEdit[];
}

export type Severity = 'Error' | 'Warn' | 'Note';

export interface ImportIssue {
  sheet: string;
  sev: Severity;
  message: string;
  line: number;
}

export interface ImportPlan {
  floors: string[];
  blockwork: NonNullable<Project['blockwork']>;
  openings: NonNullable<Project['openings']>;
  slabs: NonNullable<Project['slabs']>;
  columns: NonNullable<Project['columns']>;
  footings: NonNullable<Project['footings']>;
  beams: NonNullable<Project['beams']>;
  issues: ImportIssue[];
}

export interface RawTable {
  floor: string;
  kind: string;
  part: number;
  cells: string[][];
}

export interface CellIssue {
  table: number;
  row: number;
  col: number | null;
  sev: Severity;
  message: string;
}

export interface ImportChange {
  sheet: string;
  floor: string;
  removed: number;
  added: number;
  kept: number;
  measure: string;
  unit: string;
  before: number;
  after: number;
}

export interface ImportRun {
  plan: ImportPlan;
  tables: RawTable[];
  maps: TableMapping[];
  cell_issues: CellIssue[];
  read_errors: [string, { line: number; message: string }][];
  fatal: string | null;
  errors: number;
  warnings: number;
  changes: ImportChange[];
}
