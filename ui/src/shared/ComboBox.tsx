import { useEffect, useId, useMemo, useRef, useState } from 'react';
import { search_key } from './search_key';

export interface ComboGroup {
  label?: string;
  items: string[];
}

interface Props {
  value: string;
  onChange: (value: string) => void;
  groups: ComboGroup[];
  placeholder?: string;
  ltr?: boolean;
  id?: string;
  'aria-label'?: string;
}

function filter_groups(groups: ComboGroup[], search: string | null): ComboGroup[] {
  const key = search === null ? '' : search_key(search);
  if (!key) return groups;
  return groups
    .map((g) => ({ ...g, items: g.items.filter((item) => search_key(item).includes(key)) }))
    .filter((g) => g.items.length > 0);
}

/** A text field with a searchable list of choices; any typed text stays the value. */
export function ComboBox({ value, onChange, groups, placeholder, ltr, id, 'aria-label': label }: Props) {
  const list_id = useId();
  const root = useRef<HTMLDivElement>(null);
  const field = useRef<HTMLInputElement>(null);
  const list = useRef<HTMLDivElement>(null);
  const [open, set_open] = useState(false);
  const [search, set_search] = useState<string | null>(null);
  const [highlight, set_highlight] = useState(0);

  const visible = useMemo(() => filter_groups(groups, search), [groups, search]);
  const flat = useMemo(() => visible.flatMap((g) => g.items), [visible]);

  function open_list() {
    const all = groups.flatMap((g) => g.items);
    set_search(null);
    set_highlight(Math.max(0, all.indexOf(value)));
    set_open(true);
  }

  function close_list() {
    set_open(false);
    set_search(null);
  }

  function pick(item: string) {
    onChange(item);
    close_list();
  }

  useEffect(() => {
    if (!open) return;
    const on_press = (e: MouseEvent) => {
      if (!root.current?.contains(e.target as Node)) close_list();
    };
    document.addEventListener('mousedown', on_press);
    return () => document.removeEventListener('mousedown', on_press);
  }, [open]);

  useEffect(() => {
    if (open) list.current?.querySelector(`[data-index="${highlight}"]`)?.scrollIntoView?.({ block: 'nearest' });
  }, [open, highlight, flat]);

  function on_key(e: React.KeyboardEvent<HTMLInputElement>) {
    switch (e.key) {
      case 'ArrowDown':
        e.preventDefault();
        if (open) set_highlight((h) => Math.min(h + 1, flat.length - 1));
        else open_list();
        break;
      case 'ArrowUp':
        e.preventDefault();
        if (open) set_highlight((h) => Math.max(h - 1, 0));
        break;
      case 'Enter':
        if (open && flat[highlight] !== undefined) {
          e.preventDefault();
          pick(flat[highlight]);
        }
        break;
      case 'Escape':
        // An open list takes the Escape; a dialog around the field stays open.
        if (open) e.preventDefault();
        close_list();
        break;
      case 'Tab':
        close_list();
        break;
    }
  }

  let index = 0;
  return (
    <div className="combo" ref={root}>
      <input
        id={id}
        ref={field}
        className="field"
        dir={ltr ? 'ltr' : undefined}
        role="combobox"
        aria-label={label}
        aria-expanded={open}
        aria-controls={list_id}
        aria-autocomplete="list"
        aria-activedescendant={open && flat.length > 0 ? `${list_id}-${highlight}` : undefined}
        autoComplete="off"
        value={value}
        placeholder={placeholder}
        onChange={(e) => {
          onChange(e.target.value);
          set_search(e.target.value);
          set_highlight(0);
          set_open(true);
        }}
        onFocus={open_list}
        onClick={() => {
          if (!open) open_list();
        }}
        onKeyDown={on_key}
      />
      <button
        type="button"
        className="combo-arrow"
        aria-label="فتح القائمة"
        tabIndex={-1}
        onMouseDown={(e) => e.preventDefault()}
        onClick={() => {
          if (open) close_list();
          else {
            open_list();
            field.current?.focus();
          }
        }}
      >
        <svg width="12" height="12" viewBox="0 0 12 12" aria-hidden="true">
          <path d="M2 4l4 4 4-4" fill="none" stroke="currentColor" strokeWidth="1.6" />
        </svg>
      </button>
      {open && (
        <div className="combo-list" id={list_id} role="listbox" ref={list}>
          {flat.length === 0 && <div className="combo-empty">لا توجد نتائج — سيُحفظ ما كتبته كما هو</div>}
          {visible.map((group, g) => (
            <div role="group" aria-label={group.label} key={g}>
              {group.label && <div className="combo-head">{group.label}</div>}
              {group.items.map((item) => {
                const i = index++;
                const current = item === value;
                return (
                  <div
                    key={i}
                    id={`${list_id}-${i}`}
                    data-index={i}
                    role="option"
                    aria-selected={i === highlight}
                    className={`combo-option${i === highlight ? ' active' : ''}${current ? ' current' : ''}`}
                    dir={ltr ? 'ltr' : undefined}
                    onMouseDown={(e) => {
                      e.preventDefault();
                      pick(item);
                    }}
                    onMouseEnter={() => set_highlight(i)}
                  >
                    {item}
                    {current && <span className="combo-check">✓</span>}
                  </div>
                );
              })}
            </div>
          ))}
        </div>
      )}
    </div>
  );
}
