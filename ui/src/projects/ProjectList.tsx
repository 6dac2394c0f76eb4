import { memo, useDeferredValue, useEffect, useMemo, useRef, useState } from 'react';
import type { ProjectMeta } from '../model/records';
import {
  delete_project, duplicate_project, example_available, list_projects, load_example, new_project,
  open_path, open_project_file, save_project_file,
} from '../native/commands';
import { error_text } from '../native/error_text';
import { format_timestamp } from '../native/time_texts';
import { ConfirmDialog } from '../shared/ConfirmDialog';
import { useRowWindow } from '../shared/use_row_window';
import { useStableActions } from '../shared/use_stable_actions';
import { WindowedRows } from '../shared/WindowedRows';
import { search_projects } from './project_search';

interface Props {
  onOpen: (id: number) => void;
  openId: number | null;
  /** Each new non-zero value opens the new-project dialog. */
  newTick: number;
  /** Runs an action once the open project's unsaved changes are saved or dropped. */
  guard: (action: () => void) => void;
}

type Dialog = { kind: 'new' } | { kind: 'copy'; project: ProjectMeta } | { kind: 'delete'; project: ProjectMeta };

/** The folder that holds a saved file: the path cut at its last separator. */
export const containing_folder = (path: string) =>
  path.slice(0, Math.max(0, path.lastIndexOf('/'), path.lastIndexOf('\\')));

/** The list's rows scroll with the page, whose view is the whole window's height. */
const LIST_VIEW_SHARE = 1;
const COLUMNS = 5;

const dash = (text: string) => (text ? text : '—');

interface RowProps {
  project: ProjectMeta;
  index: number;
  open: boolean;
  onOpen: (id: number) => void;
  onCopy: (project: ProjectMeta) => void;
  onSaveFile: (project: ProjectMeta) => void;
  onDelete: (project: ProjectMeta) => void;
}

// Rows are memoised: scrolling draws only the rows that come into view.
const ProjectRow = memo(function ProjectRow({ project, index, open, onOpen, onCopy, onSaveFile, onDelete }: RowProps) {
  return (
    <tr data-row={index} onDoubleClick={() => onOpen(project.id)}>
      <td title={project.name}>
        <span className="strong">{project.name}</span>
        {open && <span className="open-mark"> • مفتوح</span>}
      </td>
      <td title={project.client}>{dash(project.client)}</td>
      <td>
        <span className="num">{dash(project.plot_no)}</span>
      </td>
      <td>
        <span className="num">{format_timestamp(project.updated_at)}</span>
      </td>
      <td className="row-actions">
        <button type="button" className="btn btn-primary btn-sm" onClick={() => onOpen(project.id)}>
          فتح
        </button>
        <button type="button" className="btn btn-ghost btn-sm" onClick={() => onCopy(project)}>
          نسخة
        </button>
        <button
          type="button"
          className="btn btn-ghost btn-sm"
          title="ملف .zvproj لإرساله أو فتحه على جهاز آخر"
          onClick={() => onSaveFile(project)}
        >
          حفظ كملف
        </button>
        <button type="button" className="btn btn-danger btn-sm" onClick={() => onDelete(project)}>
          حذف
        </button>
      </td>
    </tr>
  );
});

/** The saved projects with search, creation, documents, copies and deletion. */
export function ProjectList({ onOpen, openId, newTick, guard }: Props) {
  const [list, set_list] = useState<ProjectMeta[] | null>(null);
  const [error, set_error] = useState('');
  const [dialog, set_dialog] = useState<Dialog | null>(null);
  const [search, set_search] = useState('');
  const [saved_path, set_saved_path] = useState<string | null>(null);
  const [example, set_example] = useState(false);
  const [body, set_body] = useState<HTMLTableSectionElement | null>(null);
  const shown_search = useDeferredValue(search);
  const mounted = useRef(true);

  async function reload() {
    try {
      const projects = await list_projects();
      if (!mounted.current) return;
      set_list(projects);
    } catch (e) {
      if (mounted.current) set_error(error_text(e));
    }
  }

  useEffect(() => {
    mounted.current = true;
    void reload();
    example_available().then((offered) => mounted.current && set_example(offered));
    return () => {
      mounted.current = false;
    };
  }, []);

  useEffect(() => {
    if (newTick) set_dialog({ kind: 'new' });
  }, [newTick]);

  /** Every list action: a failure shows in the bar; any dialog closes and the list reloads either way. */
  async function run(action: () => Promise<void>) {
    set_error('');
    try {
      await action();
    } catch (e) {
      if (mounted.current) set_error(error_text(e));
    }
    if (!mounted.current) return;
    set_dialog(null);
    await reload();
  }

  const open_file = () =>
    run(async () => {
      const id = await open_project_file(null);
      if (id !== null) onOpen(id);
    });

  const open_example = () =>
    run(async () => {
      onOpen(await load_example());
    });

  function save_file(project: ProjectMeta) {
    const save = () =>
      void run(async () => {
        const path = await save_project_file(project.id, project.name);
        if (path !== null) set_saved_path(path);
      });
    // The document is written from the store: the open project's changes go there first.
    if (project.id === openId) guard(save);
    else save();
  }

  // Stable across renders, so the memoised rows stay as they are while typing.
  const row_actions = useStableActions({
    open: onOpen,
    copy: (project: ProjectMeta) => set_dialog({ kind: 'copy', project }),
    save_file,
    remove: (project: ProjectMeta) => set_dialog({ kind: 'delete', project }),
  });

  // Kept while the list scrolls, which draws the list again on every frame.
  const shown = useMemo(() => list && search_projects(list, shown_search), [list, shown_search]);
  const drawn = useRowWindow(body, shown?.length ?? 0, LIST_VIEW_SHARE);

  return (
    <section className="card project-list" aria-label="المشاريع المحفوظة">
      {error && (
        <div className="bar bar-error" role="alert">
          {error}
        </div>
      )}
      {saved_path !== null && (
        <div className="bar bar-ok saved-bar">
          ✓ تم حفظ المشروع كملف: <span className="num">{saved_path}</span>
          <button
            type="button"
            className="btn btn-primary btn-sm"
            onClick={() => void run(() => open_path(containing_folder(saved_path)).then(() => {}))}
          >
            فتح المجلد
          </button>
          <button type="button" className="btn btn-ghost btn-sm" onClick={() => set_saved_path(null)}>
            إغلاق
          </button>
        </div>
      )}
      <div className="list-toolbar">
        <button type="button" className="btn btn-primary" onClick={() => set_dialog({ kind: 'new' })}>
          + مشروع جديد
        </button>
        <button
          type="button"
          className="btn btn-ghost"
          title="يُضاف الملف كمشروع جديد ولا يستبدل أي مشروع موجود"
          onClick={() => void open_file()}
        >
          فتح ملف مشروع
        </button>
        {example && (
          <button type="button" className="btn btn-ghost" onClick={() => void open_example()}>
            تحميل المشروع التجريبي (للتطوير)
          </button>
        )}
        <input
          className="field list-search"
          type="search"
          aria-label="بحث"
          placeholder="بحث بالاسم أو العميل أو القسيمة"
          value={search}
          onChange={(e) => set_search(e.target.value)}
        />
      </div>
      {!shown ? (
        <p className="hint">جاري التحميل…</p>
      ) : list!.length === 0 ? (
        <div className="list-empty">
          <p className="strong">لا توجد مشاريع بعد</p>
          <p className="hint">اضغط «مشروع جديد» لبدء أول حصر.</p>
        </div>
      ) : (
        <table className="data-table one-line-rows project-table">
          <colgroup>
            <col />
            <col />
            <col className="col-plot" />
            <col className="col-updated" />
            <col className="col-actions" />
          </colgroup>
          <thead>
            <tr>
              <th>المشروع</th>
              <th>العميل</th>
              <th>القسيمة</th>
              <th>آخر تعديل</th>
              <th aria-label="إجراءات" />
            </tr>
          </thead>
          <tbody ref={set_body}>
            {shown.length === 0 ? (
              <tr>
                <td colSpan={COLUMNS} className="hint">
                  لا توجد نتائج مطابقة
                </td>
              </tr>
            ) : (
              <WindowedRows drawn={drawn} count={shown.length} span={COLUMNS}>
                {shown.slice(drawn.first, drawn.end).map((p, offset) => (
                  <ProjectRow
                    key={p.id}
                    project={p}
                    index={drawn.first + offset}
                    open={p.id === openId}
                    onOpen={row_actions.open}
                    onCopy={row_actions.copy}
                    onSaveFile={row_actions.save_file}
                    onDelete={row_actions.remove}
                  />
                ))}
              </WindowedRows>
            )}
          </tbody>
        </table>
      )}
      {dialog?.kind === 'new' && (
        <ConfirmDialog
          title="مشروع جديد"
          input={{ label: 'اسم المشروع', initial: '' }}
          ok="إنشاء وفتح"
          onOk={(name) =>
            void run(async () => {
              onOpen(await new_project(name));
            })
          }
          onCancel={() => set_dialog(null)}
        />
      )}
      {dialog?.kind === 'copy' && (
        <ConfirmDialog
          title="عمل نسخة من المشروع"
          input={{ label: 'اسم النسخة', initial: `${dialog.project.name} - نسخة` }}
          ok="نسخ"
          onOk={(name) =>
            void run(async () => {
              await duplicate_project(dialog.project.id, name);
            })
          }
          onCancel={() => set_dialog(null)}
        />
      )}
      {dialog?.kind === 'delete' && (
        <ConfirmDialog
          title="حذف المشروع"
          danger
          ok="حذف نهائي"
          text={`سيُحذف «${dialog.project.name}» بكل بياناته ونسخه السابقة، ولا يمكن استرجاعه. للاحتفاظ به أنشئ نسخة منه أولاً.`}
          onOk={() => void run(() => delete_project(dialog.project.id).then(() => {}))}
          onCancel={() => set_dialog(null)}
        />
      )}
    </section>
  );
}
