import { expect, test } from 'vitest';
import { is_save_shortcut } from './use_save_shortcut';

const press = (init: KeyboardEventInit) => new KeyboardEvent('keydown', init);

test.each<[string, KeyboardEventInit, boolean]>([
  ['Ctrl+S', { ctrlKey: true, key: 's', code: 'KeyS' }, true],
  ['Ctrl+Shift+S', { ctrlKey: true, key: 'S', code: 'KeyS' }, true],
  ['Cmd+S', { metaKey: true, key: 's', code: 'KeyS' }, true],
  ['Ctrl+S on an Arabic layout', { ctrlKey: true, key: 'س', code: 'KeyS' }, true],
  ['S alone', { key: 's', code: 'KeyS' }, false],
  ['Ctrl+D', { ctrlKey: true, key: 'd', code: 'KeyD' }, false],
  ['Ctrl on the S key of a Latin layout that types o', { ctrlKey: true, key: 'o', code: 'KeyS' }, false],
  ['Ctrl on the key that types s on that layout', { ctrlKey: true, key: 's', code: 'Semicolon' }, true],
])('%s → %s', (_name, init, saves) => {
  expect(is_save_shortcut(press(init))).toBe(saves);
});
