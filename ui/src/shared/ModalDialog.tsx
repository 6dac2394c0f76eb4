import { useEffect, useLayoutEffect, useRef, useState, type FormEvent, type ReactNode } from 'react';

interface Props {
  /** The id of the dialog's heading. */
  labelledBy: string;
  /** Cancels the dialog: a press on the backdrop, Escape. */
  onCancel: () => void;
  /** Makes the dialog a form (Enter in a field submits it). */
  onSubmit?: (e: FormEvent<HTMLFormElement>) => void;
  wide?: boolean;
  children: ReactNode;
}

const FOCUSABLE =
  'a[href], button:not([disabled]), input:not([disabled]):not([type="hidden"]), select:not([disabled]), ' +
  'textarea:not([disabled]), [tabindex]:not([tabindex="-1"])';

// The dialogs open now, in the order their effects ran (an inner dialog's
// before its outer one's). Only the front one answers keys and focus.
const open_dialogs: HTMLElement[] = [];

function is_front(root: HTMLElement): boolean {
  for (let i = open_dialogs.length - 1; i >= 0; i--) {
    const d = open_dialogs[i];
    if (!open_dialogs.some((other) => other !== d && d.contains(other))) return d === root;
  }
  return false;
}

function focusable_in(root: HTMLElement): HTMLElement[] {
  return Array.from(root.querySelectorAll<HTMLElement>(FOCUSABLE)).filter((e) => !e.closest('[hidden]'));
}

/**
 * A modal dialog over a backdrop. While it is open the keyboard stays inside
 * it (Tab and Shift+Tab go round its controls), Escape cancels it as a press
 * on the backdrop does, and when it goes the focus returns to the control
 * that opened it. Every dialog of the program is one of these.
 */
export function ModalDialog({ labelledBy, onCancel, onSubmit, wide, children }: Props) {
  const dialog = useRef<HTMLDivElement>(null);
  // Taken while rendering: a field's autoFocus moves the focus before effects run.
  const [opener] = useState(() => (document.activeElement instanceof HTMLElement ? document.activeElement : null));
  const cancel = useRef(onCancel);
  useLayoutEffect(() => {
    cancel.current = onCancel;
  });

  useEffect(() => {
    const root = dialog.current;
    if (!root) return;
    open_dialogs.push(root);
    // A field with autoFocus has it already; otherwise the first control.
    if (!root.contains(document.activeElement)) (focusable_in(root)[0] ?? root).focus();

    const on_key = (e: KeyboardEvent) => {
      if (!is_front(root)) return;
      if (e.key === 'Escape') {
        // A control inside that used the key itself (an open list) keeps the dialog.
        if (e.defaultPrevented) return;
        e.preventDefault();
        cancel.current();
      } else if (e.key === 'Tab') {
        const stops = focusable_in(root);
        if (stops.length === 0) {
          e.preventDefault();
          root.focus();
          return;
        }
        const first = stops[0];
        const last = stops[stops.length - 1];
        const here = document.activeElement;
        if (e.shiftKey && (here === first || !root.contains(here))) {
          e.preventDefault();
          last.focus();
        } else if (!e.shiftKey && (here === last || !root.contains(here))) {
          e.preventDefault();
          first.focus();
        }
      }
    };
    // Focus that leaves by other means (a click behind, a script) comes back.
    const on_focus = (e: FocusEvent) => {
      if (!is_front(root)) return;
      if (e.target instanceof Node && !root.contains(e.target)) (focusable_in(root)[0] ?? root).focus();
    };
    document.addEventListener('keydown', on_key);
    document.addEventListener('focusin', on_focus);
    return () => {
      document.removeEventListener('keydown', on_key);
      document.removeEventListener('focusin', on_focus);
      open_dialogs.splice(open_dialogs.indexOf(root), 1);
      if (opener && opener.isConnected) opener.focus();
    };
  }, [opener]);

  const className = wide ? 'dialog wide' : 'dialog';
  return (
    <div
      className="dialog-backdrop"
      onMouseDown={(e) => {
        if (e.target === e.currentTarget) onCancel();
      }}
    >
      <div ref={dialog} className={className} role="dialog" aria-modal="true" aria-labelledby={labelledBy} tabIndex={-1}>
        {onSubmit ? (
          <form className="dialog-form" noValidate onSubmit={onSubmit}>
            {children}
          </form>
        ) : (
          children
        )}
      </div>
    </div>
  );
}
