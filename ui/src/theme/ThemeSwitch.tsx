import { useRef, useState, type KeyboardEvent } from 'react';
import { ThemeOptions, apply_theme, read_stored_theme, store_theme, type ThemeId } from './theme';

interface Props {
  /** The sidebar's full form, with its caption; otherwise the compact one of the sign-in forms. */
  full?: boolean;
}

export function ThemeSwitch({ full = false }: Props) {
  const [theme, set_theme] = useState<ThemeId>(read_stored_theme);

  const group = useRef<HTMLDivElement>(null);

  function choose(id: ThemeId) {
    set_theme(id);
    apply_theme(id);
    store_theme(id);
  }

  // One Tab stop, the chosen theme; the arrow keys move the choice, as in any
  // radio group (in a right-to-left page the left arrow goes forward).
  function on_key(e: KeyboardEvent<HTMLDivElement>) {
    const rtl = e.currentTarget.closest('[dir]')?.getAttribute('dir') === 'rtl';
    const steps: Record<string, number> = {
      ArrowDown: 1,
      ArrowUp: -1,
      ArrowLeft: rtl ? 1 : -1,
      ArrowRight: rtl ? -1 : 1,
    };
    const count = ThemeOptions.length;
    const here = ThemeOptions.findIndex((o) => o.id === theme);
    let next: number;
    if (e.key === 'Home') next = 0;
    else if (e.key === 'End') next = count - 1;
    else if (e.key in steps) next = (here + steps[e.key] + count) % count;
    else return;
    e.preventDefault();
    choose(ThemeOptions[next].id);
    group.current?.querySelectorAll<HTMLElement>('[role="radio"]')[next]?.focus();
  }

  return (
    <div className={full ? 'theme-switch full' : 'theme-switch compact'}>
      {full && <div className="theme-caption">المظهر</div>}
      <div className="theme-options" role="radiogroup" aria-label="مظهر البرنامج" ref={group} onKeyDown={on_key}>
        {ThemeOptions.map((option) => (
          <button
            key={option.id}
            type="button"
            role="radio"
            aria-checked={theme === option.id}
            tabIndex={theme === option.id ? 0 : -1}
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
