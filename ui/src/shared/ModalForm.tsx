import { useId, type ReactNode } from 'react';
import { ModalDialog } from './ModalDialog';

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

/** A dialog form with its heading, error bar and two buttons; the submit button waits while the command runs. */
export function ModalForm({ title, error, busy, submit, wide, onSubmit, onClose, children }: Props) {
  const title_id = useId();
  return (
    <ModalDialog
      labelledBy={title_id}
      onCancel={onClose}
      wide={wide}
      onSubmit={(e) => {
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
    </ModalDialog>
  );
}
