import { useRef, useState } from 'react';
import type { Project } from '../model/project';
import { load_project, save_project } from '../native/commands';
import { error_text } from '../native/error_text';

export interface OpenProject {
  id: number;
  project: Project;
  dirty: boolean;
}

/**
 * The one open project. The ref always holds the newest value, so a save that
 * answers late can tell whether the content it sent is still the open one.
 */
export function useOpenProject(show_error: (text: string) => void) {
  const [open, set_open] = useState<OpenProject | null>(null);
  const [saved_at, set_saved_at] = useState<Date | null>(null);
  const current = useRef<OpenProject | null>(null);

  const update = (next: OpenProject | null) => {
    current.current = next;
    set_open(next);
  };

  function change(project: Project) {
    const o = current.current;
    if (o) update({ ...o, project, dirty: true });
  }

  async function load(id: number): Promise<boolean> {
    try {
      const project = await load_project(id);
      update({ id, project, dirty: false });
      set_saved_at(null);
      return true;
    } catch (e) {
      show_error(error_text(e));
      return false;
    }
  }

  /** True when nothing is left unsaved by this call. */
  async function save(): Promise<boolean> {
    const sent = current.current;
    if (!sent || !sent.dirty) return true;
    try {
      await save_project(sent.id, sent.project);
    } catch (e) {
      show_error(error_text(e));
      return false;
    }
    const now = current.current;
    if (now?.id === sent.id) {
      if (now.project === sent.project) update({ ...now, dirty: false });
      set_saved_at(new Date());
    }
    show_error('');
    return true;
  }

  function close() {
    update(null);
    set_saved_at(null);
  }

  return { open, current, saved_at, change, load, save, close };
}
