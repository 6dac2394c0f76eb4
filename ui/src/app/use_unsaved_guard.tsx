import { useState } from 'react';
import { ConfirmDialog } from '../shared/ConfirmDialog';
import type { useOpenProject } from './use_open_project';

type Projects = Pick<ReturnType<typeof useOpenProject>, 'current' | 'save' | 'close'>;

/**
 * Holds an action that would drop unsaved changes (opening another project,
 * signing out, installing an update) until the user saves or discards them.
 */
export function useUnsavedGuard(projects: Projects) {
  const [held, set_held] = useState<(() => void) | null>(null);

  function guard(action: () => void) {
    if (projects.current.current?.dirty) set_held(() => action);
    else action();
  }

  async function save_and_continue() {
    // A failed save keeps the question open; its error is in the error bar.
    if (!held || !(await projects.save())) return;
    set_held(null);
    held();
  }

  function discard_and_continue() {
    set_held(null);
    projects.close();
    held?.();
  }

  const question = held && (
    <ConfirmDialog
      title="تغييرات غير محفوظة"
      text="في المشروع المفتوح تغييرات لم تُحفظ بعد."
      ok="حفظ ومتابعة"
      alt="تجاهل التغييرات"
      onOk={() => void save_and_continue()}
      onAlt={discard_and_continue}
      onCancel={() => set_held(null)}
    />
  );

  return { guard, question };
}
