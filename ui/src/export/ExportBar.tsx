import { open_path } from '../native/commands';

/** "✓ تم التصدير: {path}" with a button that opens the file. */
export function ExportBar({ path, onClose }: { path: string; onClose: () => void }) {
  return (
    <div className="bar bar-ok export-bar" role="status">
      ✓ تم التصدير: <span className="num">{path}</span>
      <button type="button" className="btn btn-primary btn-sm" onClick={() => open_path(path).catch(() => {})}>
        فتح الملف
      </button>
      <button type="button" className="btn btn-ghost btn-sm" onClick={onClose}>
        إغلاق
      </button>
    </div>
  );
}
