import { describe, expect, test } from 'vitest';
import type { Project } from '../model/project';
import { install_fake_bridge } from '../test_support/fake_bridge';
import * as commands from './commands';

const project = { info: { name: 'p' } } as unknown as Project;

describe('inside the program', () => {
  // Each wrapper sends its command's name with exactly the argument keys the
  // core reads; those answering the project the page goes on with ask for the
  // reply to be kept.
  const becomes_the_project = { keep_reply: true };
  test.each<[string, () => Promise<unknown>, Record<string, unknown>, object?]>([
    ['list_projects', () => commands.list_projects(), {}],
    ['load_project', () => commands.load_project(4), { id: 4 }, becomes_the_project],
    ['save_project', () => commands.save_project(4, project), { id: 4, project }],
    ['duplicate_project', () => commands.duplicate_project(4, 'n'), { id: 4, name: 'n' }],
    ['create_admin', () => commands.create_admin('u', 'd', 'p'), { username: 'u', displayName: 'd', password: 'p' }],
    ['add_user', () => commands.add_user('u', 'd', 'p', 'viewer'), { username: 'u', displayName: 'd', password: 'p', role: 'viewer' }],
    ['change_password', () => commands.change_password('a', 'b'), { old: 'a', new: 'b' }],
    ['update_user', () => commands.update_user(2, { active: false }), { id: 2, update: { active: false } }],
    ['open_project_file', () => commands.open_project_file(null), { path: null }],
    ['restore_backup', () => commands.restore_backup('x.db', '2025-03-05_1407'), { file: 'x.db', stamp: '2025-03-05_1407' }],
    ['save_backup_settings', () => commands.save_backup_settings(false, 365), { auto: false, keep: 365 }],
    ['auto_backup', () => commands.auto_backup('2025-03-05'), { day: '2025-03-05' }],
    ['import_run', () => commands.import_run(project, {}), { project, input: {} }],
    ['import_apply', () => commands.import_apply(project, {}), { project, input: {} }, becomes_the_project],
    ['print_pdf', () => commands.print_pdf('/tmp/r.pdf'), { path: '/tmp/r.pdf' }],
    ['device_code', () => commands.device_code(), {}],
  ])('%s', async (cmd, run, args, options) => {
    const bridge = install_fake_bridge({ [cmd]: () => 'answer' });
    await run();
    expect(bridge.calls).toEqual([options ? { cmd, args, options } : { cmd, args }]);
  });

  test('a failure reaches the caller as the core text, unchanged', async () => {
    install_fake_bridge({
      login: () => {
        throw 'اسم المستخدم أو كلمة السر غير صحيحة';
      },
    });
    await expect(commands.login('a', 'b')).rejects.toBe('اسم المستخدم أو كلمة السر غير صحيحة');
  });

  test('app_info gives the version', async () => {
    install_fake_bridge({ app_info: () => ({ version: '0.9.1', db_path: '/x/zt.db' }) });
    expect(await commands.app_info()).toBe('0.9.1');
  });

  test('the example project is never offered', async () => {
    install_fake_bridge({});
    expect(await commands.example_available()).toBe(false);
  });
});

describe('in the browser preview', () => {
  test.each<[string, () => Promise<unknown>, string]>([
    ['export_excel', () => commands.export_excel(project), 'التصدير إلى Excel يعمل داخل البرنامج فقط.'],
    ['pick_pdf_path', () => commands.pick_pdf_path('p'), 'التصدير إلى PDF يعمل داخل البرنامج فقط.'],
    ['admin_reset', () => commands.admin_reset('{}', 'password'), 'استرجاع كلمة السر يعمل داخل البرنامج فقط.'],
    ['save_project_file', () => commands.save_project_file(1, 'p'), 'حفظ المشروع كملف يعمل داخل البرنامج فقط.'],
    ['open_project_file', () => commands.open_project_file(null), 'فتح ملف مشروع يعمل داخل البرنامج فقط.'],
    ['save_backup_settings', () => commands.save_backup_settings(true, 3), 'النسخ الاحتياطي يعمل داخل البرنامج فقط.'],
    ['create_backup', () => commands.create_backup('s'), 'النسخ الاحتياطي يعمل داخل البرنامج فقط.'],
    ['restore_backup', () => commands.restore_backup(null, 's'), 'النسخ الاحتياطي يعمل داخل البرنامج فقط.'],
    ['install_update', () => commands.install_update(), 'التحديث يعمل داخل البرنامج فقط.'],
    ['open_updates_dir', () => commands.open_updates_dir(), 'يعمل داخل البرنامج فقط.'],
    ['open_cad_dir', () => commands.open_cad_dir(), 'يعمل داخل البرنامج فقط.'],
    [
      'latest_cad_export',
      () => commands.latest_cad_export(),
      'جلب آخر تصدير يعمل داخل البرنامج فقط — في المعاينة اختر الملفين يدوياً.',
    ],
  ])('%s is refused with its own message', async (_cmd, run, text) => {
    await expect(run()).rejects.toBe(text);
  });

  test.each<[string, () => Promise<unknown>, unknown]>([
    ['app_info', () => commands.app_info(), ''],
    ['check_update', () => commands.check_update(), null],
    ['auto_backup', () => commands.auto_backup('2025-03-05'), null],
    ['take_open_file', () => commands.take_open_file(), null],
    ['take_cad_send', () => commands.take_cad_send(), null],
    ['lisp_tool_dir', () => commands.lisp_tool_dir(), null],
    ['cad_dir', () => commands.cad_dir(), null],
    ['open_path', () => commands.open_path('/x'), null],
    ['list_backups', () => commands.list_backups(), []],
    ['backup_settings', () => commands.backup_settings(), { auto: true, keep: 14, dir: '~/Documents/ZORV/Backups' }],
  ])('%s answers quietly', async (_cmd, run, answer) => {
    expect(await run()).toEqual(answer);
  });

  test('the preview answers through the same wrappers as the program', async () => {
    const id = await commands.new_project('تجربة');
    expect((await commands.list_projects()).map((m) => m.name)).toEqual(['تجربة']);
    expect((await commands.load_project(id)).info.name).toBe('تجربة');
    await expect(commands.new_project(' ')).rejects.toBe('اكتب اسم المشروع');
  });
});
