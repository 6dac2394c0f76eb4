import { useId } from 'react';

interface Props {
  label: string;
  value: string;
  onChange: (value: string) => void;
  password?: boolean;
  autoComplete?: string;
  autoFocus?: boolean;
  ltr?: boolean;
  disabled?: boolean;
}

export function TextField({ label, value, onChange, password, autoComplete, autoFocus, ltr, disabled }: Props) {
  const id = useId();
  return (
    <div className="field-row">
      <label htmlFor={id}>{label}</label>
      <input
        id={id}
        className="field"
        type={password ? 'password' : 'text'}
        dir={ltr ? 'ltr' : undefined}
        value={value}
        autoComplete={autoComplete}
        autoFocus={autoFocus}
        disabled={disabled}
        onChange={(e) => onChange(e.target.value)}
      />
    </div>
  );
}
