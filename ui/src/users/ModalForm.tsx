import { useId, type FormEvent, type ReactNode } from 'react';

interface Props {
  title: string;
  error: string;
  busy: boolean;
  submit: string;
  wide?: boolean;
  onSubmit: () => void;
  onClose: () => void;
  children: ReactNode;
}

/** A dialog form: a press on the backdrop closes it; the submit button waits while the command runs. */
export function ModalForm({ title, error, busy, submit, wide, onSubmit, onClose, children }: Props) {
  const title_id = useId();
  return (
    <div
      className="dialog-backdrop"
      onMouseDown={(e) => {
        if (e.target === e.currentTarget) onClose();
      }}
    >
      <form
        className={wide ? 'dialog wide' : 'dialog'}
        role="dialog"
        aria-modal="true"
        aria-labelledby={title_id}
        noValidate
        onSubmit={(e: FormEvent) => {
          e.preventDefault();
          onSubmit();
        }}
      >
        <h3 id={title_id}>{title}</h3>
        {error && (
          <div className="bar bar-error" role="alert">
            {error}
          </div>
        )}
        {children}
        <div className="dialog-buttons">
          <button type="button" className="btn btn-ghost" onClick={onClose}>
            إلغاء
          </button>
          <button type="submit" className="btn btn-primary" disabled={busy}>
            {busy ? 'جارٍ الحفظ…' : submit}
          </button>
        </div>
      </form>
    </div>
  );
}
