import { UNNAMED_PROJECT } from '../model/project';
import type { OpenProject } from './use_open_project';
import { screen_breadcrumb, screen_title } from './screen_titles';
import type { ScreenKey } from '../model/screen_key';

interface Props {
  screen: ScreenKey;
  open: OpenProject | null;
  savedAt: Date | null;
  preview: boolean;
  onSave: () => void;
  onExcel: () => void;
  onPdf: () => void;
}

function subtitle(screen: ScreenKey, open: OpenProject | null): string {
  if (screen === 'users') return 'حسابات الدخول إلى البرنامج على هذا الجهاز';
  if (screen === 'backup') return 'نسخ كل بيانات البرنامج واسترجاعها';
  if (open && screen !== 'projects') return open.project.info?.name || UNNAMED_PROJECT;
  return 'خطوات العمل والمشاريع المحفوظة على هذا الجهاز';
}

export function TopBar({ screen, open, savedAt, preview, onSave, onExcel, onPdf }: Props) {
  const breadcrumb = screen_breadcrumb(screen);
  return (
    <header className="top-bar">
      <div className="top-bar-titles">
        {breadcrumb && <div className="breadcrumb">{breadcrumb}</div>}
        <h1>{screen_title(screen)}</h1>
        <div className="subtitle">{subtitle(screen, open)}</div>
      </div>
      {preview && <span className="preview-badge">وضع المعاينة — البيانات في المتصفح فقط</span>}
      {open && screen !== 'projects' && (
        <div className="top-bar-actions">
          {open.dirty ? (
            <span className="save-mark dirty">● تغييرات غير محفوظة</span>
          ) : (
            savedAt && <span className="save-mark saved">✓ تم الحفظ</span>
          )}
          <button type="button" className="btn btn-ghost" title="ملخص الكميات + جدول التسعير" onClick={onExcel}>
            تصدير Excel
          </button>
          <button type="button" className="btn btn-ghost" title="تقرير الحصر وجدول التسعير" onClick={onPdf}>
            تصدير PDF
          </button>
          <button type="button" className="btn btn-primary" title="Ctrl+S" disabled={!open.dirty} onClick={onSave}>
            حفظ
          </button>
        </div>
      )}
    </header>
  );
}
