// Projects of the browser preview, kept under zt-preview-store.
import { BackfillDefaults } from '../../model/backfill_defaults';
import { UNNAMED_PROJECT, type Project, type ProjectInfo } from '../../model/project';
import type { ProjectMeta } from '../../model/records';
import { CORE_TEXT, project_missing } from './messages';
import { DEFAULT_FLOORS, PreviewDefaults } from './preview_defaults';
import { is_object, read_stored, write_stored } from './storage';
import { unix_now } from './utc_now';

const STORE_KEY = 'zt-preview-store';


interface StoredProject {
  meta: ProjectMeta;
  project: Project;
}

interface PreviewStore {
  next: number;
  items: StoredProject[];
}

const read_store = () =>
  read_stored<PreviewStore>(
    STORE_KEY,
    () => ({ next: 1, items: [] }),
    (v) => is_object(v) && typeof v.next === 'number' && Array.isArray(v.items),
  );

function modify_store<T>(change: (store: PreviewStore) => T): T {
  const store = read_store();
  const result = change(store);
  write_stored(STORE_KEY, store);
  return result;
}

function find_item(store: PreviewStore, id: number): StoredProject {
  const item = store.items.find((i) => i.meta.id === id);
  if (!item) throw project_missing(id);
  return item;
}

export function project_meta(id: number, project: Project, created_at: number): ProjectMeta {
  const info: Partial<ProjectInfo> = project.info ?? {};
  return {
    id,
    name: (info.name ?? '').trim() || UNNAMED_PROJECT,
    client: info.client ?? '',
    plot_no: info.plot_no ?? '',
    created_at,
    updated_at: unix_now(),
  };
}

export function preview_new_project(name: string): Project {
  const info: ProjectInfo = {
    client: '', name, area: '', block: '', plot_no: '', street: '', land_area: '', consultant: '',
    contractor: '', project_type: '', floors_count: '', date: '', revision: '', prepared_by: '',
    checked_by: '', notes: '',
    floor_data: DEFAULT_FLOORS.map((floor) => ({ floor, area: null, height: null, note: '' })),
    company: '',
  };
  return {
    info,
    settings: structuredClone(PreviewDefaults),
    backfill: { ...BackfillDefaults, manual: [] },
    excavation: [],
    footings: [],
    tie_beams: [],
    columns: [],
  };
}

function add_project(store: PreviewStore, project: Project): number {
  const id = store.next;
  store.next = id + 1;
  store.items.push({ meta: project_meta(id, project, unix_now()), project });
  return id;
}

/** Stores a project as a new one under the next id. */
export function store_new_project(project: Project): number {
  return modify_store((store) => add_project(store, project));
}

export function list_projects(): ProjectMeta[] {
  return read_store()
    .items.map((i) => i.meta)
    .sort((a, b) => b.updated_at - a.updated_at || b.id - a.id);
}

export function new_project(name: string): number {
  const trimmed = name.trim();
  if (!trimmed) throw CORE_TEXT.project_name_needed;
  return store_new_project(preview_new_project(trimmed));
}

export function load_project(id: number): Project {
  const { project } = find_item(read_store(), id);
  // Settings saved before a key existed take that key's default.
  return { ...project, settings: { ...structuredClone(PreviewDefaults), ...project.settings } };
}

export function save_project(id: number, project: Project): null {
  return modify_store((store) => {
    const item = find_item(store, id);
    item.project = project;
    item.meta = project_meta(id, project, item.meta.created_at);
    return null;
  });
}

export function delete_project(id: number): null {
  return modify_store((store) => {
    store.items = store.items.filter((i) => i.meta.id !== id);
    return null;
  });
}

export function duplicate_project(id: number, name: string): number {
  return modify_store((store) => {
    const copy = structuredClone(find_item(store, id).project);
    copy.info = { ...copy.info, name: name.trim() };
    return add_project(store, copy);
  });
}
