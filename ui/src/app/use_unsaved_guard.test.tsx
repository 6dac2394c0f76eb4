import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { describe, expect, test } from 'vitest';
import type { Project } from '../model/project';
import type { UpdateCheck } from '../model/records';
import { install_fake_bridge, type Answer } from '../test_support/fake_bridge';
import { UpdateBar } from './UpdateBar';
import { useOpenProject } from './use_open_project';
import { useSaveShortcut } from './use_save_shortcut';
import { useUnsavedGuard } from './use_unsaved_guard';

const UPDATE: UpdateCheck = {
  current: '0.9.1',
  dir: 'C:\\ZORV\\Updates',
  found: { version: '0.9.2', released: '2025-03-05', notes: 'إصلاحات' },
  rejected: [],
};

/** The open project, the unsaved-changes question and the update notice, wired as in the working frame. */
function Frame() {
  const projects = useOpenProject(() => {});
  const { guard, question } = useUnsavedGuard(projects);
  useSaveShortcut(() => void projects.save());
  const edit = () => projects.change({ ...projects.open!.project, info: { ...projects.open!.project.info, name: 'معدّل' } });
  return (
    <>
      <button onClick={() => void projects.load(3)}>open</button>
      <button onClick={edit}>edit</button>
      <output data-testid="state">{projects.open ? (projects.open.dirty ? 'dirty' : 'clean') : 'none'}</output>
      <UpdateBar check={UPDATE} guard={guard} />
      {question}
    </>
  );
}

const click = (name: string) => fireEvent.click(screen.getByRole('button', { name }));
const state = () => screen.getByTestId('state').textContent;

async function dirty_frame(answers: Record<string, Answer>) {
  const bridge = install_fake_bridge({
    load_project: () => ({ info: { name: 'أصل' }, settings: {} }) as unknown as Project,
    install_update: () => 'started',
    ...answers,
  });
  render(<Frame />);
  click('open');
  await waitFor(() => expect(state()).toBe('clean'));
  click('edit');
  expect(state()).toBe('dirty');
  click('تحديث');
  click('تحديث الآن');
  return bridge;
}

describe('installing an update with unsaved changes', () => {
  test('asks first, saves, then installs', async () => {
    const bridge = await dirty_frame({ save_project: () => null });
    expect(screen.getByRole('dialog', { name: 'تغييرات غير محفوظة' })).toBeTruthy();
    expect(bridge.sent('install_update')).toEqual([]);
    click('حفظ ومتابعة');
    await waitFor(() => expect(bridge.sent('install_update')).toHaveLength(1));
    expect(bridge.calls.map((c) => c.cmd)).toEqual(['load_project', 'save_project', 'install_update']);
    expect(bridge.sent('save_project')[0]).toMatchObject({ id: 3, project: { info: { name: 'معدّل' } } });
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(screen.getByText('جارٍ التحديث… سيُغلق البرنامج ثم يُفتح من جديد تلقائياً.')).toBeTruthy();
  });

  test('a failing save keeps the question open and installs nothing', async () => {
    const bridge = await dirty_frame({
      save_project: () => {
        throw 'حسابك للاطلاع فقط — اطلب من المدير صلاحية التعديل';
      },
    });
    click('حفظ ومتابعة');
    await waitFor(() => expect(bridge.sent('save_project')).toHaveLength(1));
    expect(screen.getByRole('dialog')).toBeTruthy();
    expect(bridge.sent('install_update')).toEqual([]);
    expect(state()).toBe('dirty');
  });

  test('discarding closes the project unsaved and installs', async () => {
    const bridge = await dirty_frame({});
    click('تجاهل التغييرات');
    await waitFor(() => expect(bridge.sent('install_update')).toHaveLength(1));
    expect(bridge.sent('save_project')).toEqual([]);
    expect(state()).toBe('none');
  });

  test('cancelling keeps the project and its changes and installs nothing', async () => {
    const bridge = await dirty_frame({});
    click('إلغاء');
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(state()).toBe('dirty');
    expect(bridge.sent('install_update')).toEqual([]);
  });
});

test('an install failure shows its text under the bar and offers the buttons again', async () => {
  install_fake_bridge({
    install_update: () => {
      throw 'لا يوجد تحديث صالح';
    },
  });
  render(<Frame />);
  click('تحديث');
  click('تحديث الآن');
  expect((await screen.findByRole('alert')).textContent).toBe('لا يوجد تحديث صالح');
  expect(screen.getByRole('button', { name: 'تحديث الآن' })).toBeTruthy();
});

describe('saving', () => {
  test.each([
    ['a Latin layout', { key: 's', code: 'KeyS' }],
    ['an Arabic layout', { key: 'س', code: 'KeyS' }],
  ])('Ctrl+S on %s saves the open changes', async (_name, keys) => {
    const bridge = await dirty_frame({ save_project: () => null });
    click('إلغاء');
    const press = new KeyboardEvent('keydown', { ...keys, ctrlKey: true, cancelable: true });
    act(() => {
      window.dispatchEvent(press);
    });
    expect(press.defaultPrevented).toBe(true);
    await waitFor(() => expect(state()).toBe('clean'));
    expect(bridge.sent('save_project')).toHaveLength(1);
  });

  test('Ctrl+S with a clean project sends nothing', async () => {
    const bridge = install_fake_bridge({ load_project: () => ({ info: {}, settings: {} }) });
    render(<Frame />);
    fireEvent.keyDown(window, { key: 's', code: 'KeyS', ctrlKey: true });
    click('open');
    await waitFor(() => expect(state()).toBe('clean'));
    fireEvent.keyDown(window, { key: 's', code: 'KeyS', ctrlKey: true });
    expect(bridge.calls.map((c) => c.cmd)).toEqual(['load_project']);
  });

  test('changes made while a save is under way keep the project dirty', async () => {
    let finish_save: (v: null) => void = () => {};
    install_fake_bridge({
      load_project: () => ({ info: { name: 'أصل' }, settings: {} }),
      save_project: () => new Promise((resolve) => (finish_save = resolve)),
    });
    render(<Frame />);
    click('open');
    await waitFor(() => expect(state()).toBe('clean'));
    click('edit');
    fireEvent.keyDown(window, { key: 's', code: 'KeyS', ctrlKey: true });
    click('edit'); // a new value while the first is being saved
    await act(async () => finish_save(null));
    expect(state()).toBe('dirty');
  });
});
