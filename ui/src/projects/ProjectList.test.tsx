import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { describe, expect, test, vi } from 'vitest';
import type { ProjectMeta } from '../model/records';
import { install_fake_bridge, type Answer } from '../test_support/fake_bridge';
import { ProjectList, containing_folder } from './ProjectList';

const meta = (id: number, name: string, plot_no = ''): ProjectMeta => ({
  id, name, client: '', plot_no, created_at: 1_741_176_420, updated_at: 1_741_176_420,
});
const LIST = [meta(3, 'Villa', '142'), meta(5, 'برج الشامية')];

function show(answers: Record<string, Answer>, props: Partial<Parameters<typeof ProjectList>[0]> = {}) {
  const bridge = answers ? install_fake_bridge({ list_projects: () => LIST, ...answers }) : undefined;
  const onOpen = vi.fn();
  const guard = vi.fn((action: () => void) => action());
  render(<ProjectList onOpen={onOpen} openId={null} newTick={0} guard={guard} {...props} />);
  return { bridge, onOpen, guard };
}

const row = async (name: string) => (await screen.findByText(name)).closest('tr')!;
const click = (name: string, within_: HTMLElement = document.body) =>
  fireEvent.click(within(within_).getByRole('button', { name }));

describe('project documents', () => {
  test('opening a document passes the new id on; a cancelled dialog shows nothing', async () => {
    let answer: number | null = null;
    const { bridge, onOpen } = show({ open_project_file: () => answer });
    await screen.findByText('Villa');
    click('فتح ملف مشروع');
    await waitFor(() => expect(bridge!.sent('list_projects')).toHaveLength(2));
    expect(onOpen).not.toHaveBeenCalled();
    expect(screen.queryByRole('alert')).toBeNull();

    answer = 9;
    click('فتح ملف مشروع');
    await waitFor(() => expect(onOpen).toHaveBeenCalledWith(9));
    expect(bridge!.sent('open_project_file')).toEqual([{ path: null }, { path: null }]);
  });

  test('saving as a document shows the saved bar, whose folder button opens the containing folder', async () => {
    let answer: string | null = null;
    const { bridge } = show({ save_project_file: () => answer, open_path: () => null });
    click('حفظ كملف', await row('Villa'));
    await waitFor(() => expect(bridge!.sent('save_project_file')).toEqual([{ id: 3, name: 'Villa' }]));
    expect(screen.queryByText(/تم حفظ المشروع كملف/)).toBeNull();

    answer = '/home/u/Documents/Villa.zvproj';
    click('حفظ كملف', await row('Villa'));
    expect((await screen.findByText(/تم حفظ المشروع كملف/)).textContent).toContain('/home/u/Documents/Villa.zvproj');
    click('فتح المجلد');
    await waitFor(() => expect(bridge!.sent('open_path')).toEqual([{ path: '/home/u/Documents' }]));
    click('إغلاق');
    expect(screen.queryByText(/تم حفظ المشروع كملف/)).toBeNull();
  });

  test('the open project is saved through the unsaved-changes guard first; another is not', async () => {
    const held: (() => void)[] = [];
    const guard = vi.fn((action: () => void) => void held.push(action));
    const { bridge } = show({ save_project_file: () => null }, { openId: 3, guard });
    expect((await row('Villa')).textContent).toContain(' • مفتوح');
    click('حفظ كملف', await row('Villa'));
    expect(guard).toHaveBeenCalledTimes(1);
    expect(bridge!.sent('save_project_file')).toEqual([]);
    await act(async () => held[0]());
    await waitFor(() => expect(bridge!.sent('save_project_file')).toEqual([{ id: 3, name: 'Villa' }]));

    click('حفظ كملف', await row('برج الشامية'));
    await waitFor(() => expect(bridge!.sent('save_project_file')).toHaveLength(2));
    expect(guard).toHaveBeenCalledTimes(1);
  });

  test.each([
    ['فتح ملف مشروع', 'فتح ملف مشروع يعمل داخل البرنامج فقط.'],
    ['حفظ كملف', 'حفظ المشروع كملف يعمل داخل البرنامج فقط.'],
  ])('in the preview %s reports that it works in the program only', async (button, text) => {
    localStorage.setItem(
      'zt-preview-store',
      JSON.stringify({ next: 2, items: [{ meta: meta(1, 'Villa'), project: { info: { name: 'Villa' } } }] }),
    );
    render(<ProjectList onOpen={() => {}} openId={null} newTick={0} guard={(a) => a()} />);
    const button_row = button === 'حفظ كملف' ? await row('Villa') : document.body;
    await screen.findByText('Villa');
    click(button, button_row);
    expect((await screen.findByRole('alert')).textContent).toBe(text);
  });

  test.each([
    ['/home/u/Documents/a.zvproj', '/home/u/Documents'],
    ['C:\\ZORV\\a.zvproj', 'C:\\ZORV'],
    ['a.zvproj', ''],
  ])('the folder of %s is %s', (path, folder) => {
    expect(containing_folder(path)).toBe(folder);
  });
});

describe('list actions', () => {
  test('a failure shows the core text, closes the dialog and reloads the list', async () => {
    const { bridge } = show({
      duplicate_project: () => {
        throw 'المشروع رقم 3 غير موجود';
      },
    });
    click('نسخة', await row('Villa'));
    const field = screen.getByLabelText('اسم النسخة') as HTMLInputElement;
    expect(field.value).toBe('Villa - نسخة');
    expect([field.selectionStart, field.selectionEnd]).toEqual([0, field.value.length]);
    fireEvent.change(field, { target: { value: '  نسخة 2 ' } });
    click('نسخ');
    expect((await screen.findByRole('alert')).textContent).toBe('المشروع رقم 3 غير موجود');
    expect(bridge!.sent('duplicate_project')).toEqual([{ id: 3, name: '  نسخة 2 ' }]);
    expect(screen.queryByRole('dialog')).toBeNull();
    await waitFor(() => expect(bridge!.sent('list_projects')).toHaveLength(2));
  });

  test('a new project goes to the core as typed and is opened; blanks cannot be confirmed', async () => {
    const { bridge, onOpen } = show({ new_project: () => 21 });
    await screen.findByText('Villa');
    click('+ مشروع جديد');
    const field = screen.getByLabelText('اسم المشروع');
    fireEvent.change(field, { target: { value: '   ' } });
    expect((screen.getByRole('button', { name: 'إنشاء وفتح' }) as HTMLButtonElement).disabled).toBe(true);
    fireEvent.change(field, { target: { value: ' Villa ' } });
    click('إنشاء وفتح');
    await waitFor(() => expect(onOpen).toHaveBeenCalledWith(21));
    expect(bridge!.sent('new_project')).toEqual([{ name: ' Villa ' }]);
  });

  test('deleting asks first; a double click opens', async () => {
    const { bridge, onOpen } = show({ delete_project: () => null });
    click('حذف', await row('برج الشامية'));
    const dialog = screen.getByRole('dialog', { name: 'حذف المشروع' });
    expect(dialog.textContent).toContain(
      'سيُحذف «برج الشامية» بكل بياناته ونسخه السابقة، ولا يمكن استرجاعه. للاحتفاظ به أنشئ نسخة منه أولاً.',
    );
    click('حذف نهائي', dialog);
    await waitFor(() => expect(bridge!.sent('delete_project')).toEqual([{ id: 5 }]));

    fireEvent.doubleClick(await row('Villa'));
    expect(onOpen).toHaveBeenCalledWith(3);
  });

  test('search: no match shows one row; the last change shows in local time', async () => {
    show({});
    expect((await row('Villa')).textContent).toContain('05/03/2025 15:07');
    fireEvent.change(screen.getByRole('searchbox'), { target: { value: '42' } });
    await waitFor(() => expect(screen.queryByText('برج الشامية')).toBeNull());
    fireEvent.change(screen.getByRole('searchbox'), { target: { value: 'villa' } });
    expect(await screen.findByText('لا توجد نتائج مطابقة')).toBeTruthy();
  });

  test('an empty list invites the first project; a new tick opens the dialog', async () => {
    const { rerender } = render(<ProjectList onOpen={() => {}} openId={null} newTick={0} guard={(a) => a()} />);
    expect(screen.getByText('جاري التحميل…')).toBeTruthy();
    expect(await screen.findByText('لا توجد مشاريع بعد')).toBeTruthy();
    rerender(<ProjectList onOpen={() => {}} openId={null} newTick={1} guard={(a) => a()} />);
    expect(screen.getByRole('dialog', { name: 'مشروع جديد' })).toBeTruthy();
  });
});
