import { useState } from 'react';
import { ThemeOptions, apply_theme, read_stored_theme, store_theme, type ThemeId } from './theme';

interface Props {
  /** The sidebar's full form, with its caption; otherwise the compact one of the sign-in forms. */
  full?: boolean;
}

export function ThemeSwitch({ full = false }: Props) {
  const [theme, set_theme] = useState<ThemeId>(read_stored_theme);

  function choose(id: ThemeId) {
    set_theme(id);
    apply_theme(id);
    store_theme(id);
  }

  return (
    <div className={full ? 'theme-switch full' : 'theme-switch compact'}>
      {full && <div className="theme-caption">المظهر</div>}
      <div className="theme-options" role="radiogroup" aria-label="مظهر البرنامج">
        {ThemeOptions.map((option) => (
          <button
            key={option.id}
            type="button"
            role="radio"
            aria-checked={theme === option.id}
            className={theme === option.id ? 'theme-option chosen' : 'theme-option'}
            onClick={() => choose(option.id)}
          >
            <span className={`theme-swatch swatch-${option.id}`} aria-hidden="true" />
            <span>{option.label}</span>
          </button>
        ))}
      </div>
    </div>
  );
}
