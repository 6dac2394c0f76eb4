import { useState } from 'react';
import { parse_number, plain_number_text } from './numbers';

interface Props {
  value: number | null;
  onChange: (value: number | null) => void;
  placeholder?: string;
  'aria-label'?: string;
  id?: string;
}

const text_of = (value: number | null) => (value === null ? '' : plain_number_text(value));

/**
 * Keeps the text exactly as typed ("5." or "٥" stay on screen) and passes on
 * only what reads as a number; an unreadable text marks the field instead.
 */
export function NumberInput({ value, onChange, placeholder, id, 'aria-label': label }: Props) {
  const [text, set_text] = useState(() => text_of(value));
  const [invalid, set_invalid] = useState(false);
  const [shown_value, set_shown_value] = useState(value);

  if (!Object.is(shown_value, value)) {
    set_shown_value(value);
    if (parse_number(text) !== value) {
      set_text(text_of(value));
      set_invalid(false);
    }
  }

  function edit(next: string) {
    set_text(next);
    const parsed = parse_number(next);
    if (parsed === 'invalid') {
      set_invalid(true);
      return;
    }
    set_invalid(false);
    onChange(parsed);
  }

  return (
    <input
      id={id}
      className={invalid ? 'field num-field invalid' : 'field num-field'}
      type="text"
      inputMode="decimal"
      dir="ltr"
      value={text}
      placeholder={placeholder}
      aria-label={label}
      aria-invalid={invalid || undefined}
      title={invalid ? 'رقم غير صحيح' : undefined}
      onChange={(e) => edit(e.target.value)}
    />
  );
}
