import { useEffect, useId, useRef, useState } from 'react';
import { ModalDialog } from './ModalDialog';

interface Props {
  title: string;
  text?: string;
  input?: { label: string; initial: string };
  ok: string;
  danger?: boolean;
  alt?: string;
  onOk: (text: string) => void;
  onAlt?: () => void;
  onCancel: () => void;
}

/** A modal question; its caller removes it in one of the three callbacks. */
export function ConfirmDialog({ title, text, input, ok, danger, alt, onOk, onAlt, onCancel }: Props) {
  const title_id = useId();
  const field_id = useId();
  const [value, set_value] = useState(input?.initial ?? '');
  const field = useRef<HTMLInputElement>(null);
  const blocked = input !== undefined && value.trim() === '';

  useEffect(() => {
    field.current?.focus();
    field.current?.select();
  }, []);

  const confirm = () => {
    if (!blocked) onOk(input ? value : '');
  };

  return (
    <ModalDialog labelledBy={title_id} onCancel={onCancel}>
      <h3 id={title_id}>{title}</h3>
      {text && <p>{text}</p>}
      {input && (
        <div className="field-row">
          <label htmlFor={field_id}>{input.label}</label>
          <input
            id={field_id}
            ref={field}
            className="field"
            value={value}
            onChange={(e) => set_value(e.target.value)}
            onKeyDown={(e) => {
              if (e.key === 'Enter') {
                e.preventDefault();
                confirm();
              }
            }}
          />
        </div>
      )}
      <div className="dialog-buttons">
        <button type="button" className="btn btn-ghost" onClick={onCancel}>
          إلغاء
        </button>
        {alt && (
          <button type="button" className="btn btn-ghost" onClick={onAlt}>
            {alt}
          </button>
        )}
        <button
          type="button"
          className={danger ? 'btn btn-danger' : 'btn btn-primary'}
          disabled={blocked}
          onClick={confirm}
        >
          {ok}
        </button>
      </div>
    </ModalDialog>
  );
}
