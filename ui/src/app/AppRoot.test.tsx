import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { describe, expect, test, vi } from 'vitest';
import type { SessionUser } from '../model/records';
import { SPLASH_MS } from '../signin/SplashScreen';
import { backup_day } from '../native/time_texts';
import { install_fake_bridge } from '../test_support/fake_bridge';
import { QUIET_CORE, pass_splash, start_app } from '../test_support/start_app';
import { AppRoot } from './AppRoot';

const ENGINEER: SessionUser = { id: 2, username: 'eng', display_name: 'م. سارة', role: 'engineer' };
const ADMIN: SessionUser = { id: 1, username: 'admin', display_name: 'مدير النظام', role: 'admin' };

const field = (label: string) => screen.getByLabelText(label) as HTMLInputElement;
const type = (label: string, text: string) => fireEvent.change(field(label), { target: { value: text } });
const click = (name: string) => fireEvent.click(screen.getByRole('button', { name }));

describe('start', () => {
  test('the splash stays until both its time has run and the auth state is known', async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    let answer_auth: (value: unknown) => void = () => {};
    install_fake_bridge({ ...QUIET_CORE, auth_state: () => new Promise((resolve) => (answer_auth = resolve)) });
    render(<AppRoot />);
    expect(await screen.findByText('v0.9.1')).toBeTruthy();
    await act(async () => {
      await vi.advanceTimersByTimeAsync(SPLASH_MS);
    });
    expect(screen.queryByRole('form')).toBeNull();
    await act(async () => answer_auth({ needs_admin: false, user: null }));
    expect(screen.getByRole('form', { name: 'تسجيل الدخول' })).toBeTruthy();
  });

  test('the three questions go out in order without waiting', async () => {
    const { bridge } = await start_app({});
    expect(bridge!.calls.slice(0, 3).map((c) => c.cmd)).toEqual(['check_update', 'app_info', 'auth_state']);
  });

  test('a failing auth state shows the login form', async () => {
    await start_app({
      auth_state: () => {
        throw 'database locked';
      },
    });
    expect(screen.getByRole('form', { name: 'تسجيل الدخول' })).toBeTruthy();
  });

  test('a session the core still holds goes straight to the working frame', async () => {
    const { bridge } = await start_app({ auth_state: () => ({ needs_admin: false, user: ENGINEER }) });
    expect(screen.getByRole('heading', { level: 1, name: 'الرئيسية' })).toBeTruthy();
    expect(screen.getByText('م. سارة')).toBeTruthy();
    expect(screen.getByText('مهندس')).toBeTruthy();
    expect(bridge!.sent('auto_backup')).toEqual([{ day: backup_day() }]);
    // no administrator entries for an engineer
    click('النظام');
    expect(screen.queryByRole('button', { name: 'المستخدمون والصلاحيات' })).toBeNull();
    expect(screen.getByRole('button', { name: 'التحديثات' })).toBeTruthy();
  });
});

describe('first administrator', () => {
  test('the form is offered when no account exists; page checks stop before the core', async () => {
    const { bridge } = await start_app({
      auth_state: () => ({ needs_admin: true, user: null }),
      create_admin: () => ADMIN,
    });
    expect(screen.getByRole('heading', { name: 'أول تشغيل — حساب المدير' })).toBeTruthy();
    expect(field('اسم المستخدم').value).toBe('admin');
    expect(field('الاسم الظاهر').value).toBe('مدير النظام');

    type('كلمة السر (8 أحرف على الأقل)', '😀😀😀😀');
    type('أكّد كلمة السر', '😀😀😀😀');
    click('إنشاء الحساب والدخول');
    expect(screen.getByRole('alert').textContent).toBe('يجب ألا تقل كلمة السر عن 8 أحرف');

    type('كلمة السر (8 أحرف على الأقل)', '12345678');
    click('إنشاء الحساب والدخول');
    expect(screen.getByRole('alert').textContent).toBe('كلمتا السر غير متطابقتين');
    expect(bridge!.sent('create_admin')).toEqual([]);

    type('أكّد كلمة السر', '12345678');
    click('إنشاء الحساب والدخول');
    expect(await screen.findByRole('heading', { level: 1, name: 'الرئيسية' })).toBeTruthy();
    expect(bridge!.sent('create_admin')).toEqual([{ username: 'admin', displayName: 'مدير النظام', password: '12345678' }]);
  });
});

describe('login', () => {
  test('a refusal shows the core text and keeps the fields', async () => {
    await start_app({
      login: () => {
        throw 'اسم المستخدم أو كلمة السر غير صحيحة';
      },
    });
    type('اسم المستخدم', 'eng');
    type('كلمة السر', 'wrong');
    click('دخول');
    expect((await screen.findByRole('alert')).textContent).toBe('اسم المستخدم أو كلمة السر غير صحيحة');
    expect(field('اسم المستخدم').value).toBe('eng');
    expect(screen.getByRole('button', { name: 'دخول' })).toHaveProperty('disabled', false);
  });

  test('empty fields are sent as they are', async () => {
    const { bridge } = await start_app({ login: () => ENGINEER });
    click('دخول');
    await screen.findByRole('heading', { level: 1, name: 'الرئيسية' });
    expect(bridge!.sent('login')).toEqual([{ username: '', password: '' }]);
  });

  test('signing out sends logout, stops listening and returns to the login form', async () => {
    const { bridge } = await start_app({ login: () => ENGINEER });
    type('اسم المستخدم', 'eng');
    type('كلمة السر', 'right-pass');
    click('دخول');
    await screen.findByRole('heading', { level: 1, name: 'الرئيسية' });
    click('تسجيل الخروج');
    expect(await screen.findByRole('form', { name: 'تسجيل الدخول' })).toBeTruthy();
    expect(bridge!.sent('logout')).toHaveLength(1);
    await waitFor(() => expect(bridge!.unlistened.sort()).toEqual(['cad-send', 'open-file']));
  });
});

describe('hand-over from a second launch', () => {
  const PROJECT = { info: { name: 'فيلا الروضة', floor_data: [] }, settings: {} };

  test('a waiting document is imported and opened after sign-in, and again on each event', async () => {
    let waiting: string | null = '/home/u/villa.zvproj';
    const { bridge } = await start_app({
      auth_state: () => ({ needs_admin: false, user: ENGINEER }),
      take_open_file: () => {
        const path = waiting;
        waiting = null;
        return path;
      },
      open_project_file: () => 12,
      load_project: () => PROJECT,
      calculate: () => null,
      review: () => null,
    });
    expect(await screen.findByRole('heading', { level: 1, name: 'لوحة المشروع' })).toBeTruthy();
    expect(screen.getByRole('heading', { level: 2, name: 'فيلا الروضة' })).toBeTruthy();
    expect(bridge!.sent('open_project_file')).toEqual([{ path: '/home/u/villa.zvproj' }]);
    expect(bridge!.sent('load_project')).toEqual([{ id: 12 }]);

    waiting = '/home/u/second.zvproj';
    await act(async () => bridge!.emit('open-file'));
    await waitFor(() => expect(bridge!.sent('load_project')).toHaveLength(2));
  });

  test('a CAD export with no project open waits in a bar until dropped', async () => {
    await start_app({
      auth_state: () => ({ needs_admin: false, user: ENGINEER }),
      take_cad_send: () => ({ folder: 'C:\\ZORV\\CAD\\villa', project: 'villa', modified: 0, quantities: '', tables: null }),
    });
    expect(await screen.findByText(/وصل من الأوتوكاد تصدير المشروع «villa»/)).toBeTruthy();
    click('تجاهل');
    expect(screen.queryByText(/وصل من الأوتوكاد/)).toBeNull();
  });

  test('an export that lands while the page is still subscribing is pulled once the subscription is made', async () => {
    const VILLA = { folder: 'C:\\ZORV\\CAD\\villa', project: 'villa', modified: 0, quantities: '', tables: null };
    let waiting: typeof VILLA | null = null;
    vi.useFakeTimers({ shouldAdvanceTime: true });
    install_fake_bridge({
      ...QUIET_CORE,
      auth_state: () => ({ needs_admin: false, user: ENGINEER }),
      take_cad_send: () => {
        const incoming = waiting;
        waiting = null;
        return incoming;
      },
    });
    // A subscription that takes its time, as the development host's stream does.
    const native = window.__ZORV__!;
    let subscribed = () => {};
    const subscribing = new Promise<void>((resolve) => (subscribed = resolve));
    window.__ZORV__ = {
      ...native,
      listen: async (event, callback) => {
        await subscribing;
        return native.listen(event, callback);
      },
    };
    render(<AppRoot />);
    await pass_splash();
    await screen.findByRole('heading', { level: 1, name: 'الرئيسية' });

    waiting = VILLA; // its event finds nobody subscribed yet
    await act(async () => subscribed());
    expect(await screen.findByText(/وصل من الأوتوكاد تصدير المشروع «villa»/)).toBeTruthy();
  });

  test('a failing pull shows its text in the error bar', async () => {
    await start_app({
      auth_state: () => ({ needs_admin: false, user: ENGINEER }),
      take_cad_send: () => {
        throw 'التصدير مش في C:\\ZORV\\CAD — استخدم «جلب آخر تصدير من الأوتوكاد»';
      },
    });
    expect((await screen.findByRole('alert')).textContent).toContain('التصدير مش في');
  });
});

describe('browser preview', () => {
  test('first administrator, working frame with its badge, and a reload keeps the session', async () => {
    const { view } = await start_app();
    expect(screen.getByText('وضع المعاينة — البيانات في المتصفح فقط')).toBeTruthy();
    type('كلمة السر (8 أحرف على الأقل)', 'preview-pass');
    type('أكّد كلمة السر', 'preview-pass');
    click('إنشاء الحساب والدخول');
    expect(await screen.findByRole('heading', { level: 1, name: 'الرئيسية' }, { timeout: 5000 })).toBeTruthy();
    expect(screen.getByText('وضع المعاينة — البيانات في المتصفح فقط')).toBeTruthy();
    expect(window.localStorage.getItem('zt-preview-users')).not.toContain('preview-pass');

    view.unmount();
    render(<AppRoot />);
    await pass_splash();
    expect(await screen.findByText('مدير النظام')).toBeTruthy();
  });

  test('the recovery form reports that it works only in the program', async () => {
    window.localStorage.setItem('zt-preview-users', JSON.stringify({ users: [{ id: 1 }], me: null }));
    await start_app();
    click('نسيت كلمة السر؟');
    expect(screen.getByRole('heading', { name: 'نسيت كلمة السر' })).toBeTruthy();
    expect(screen.getByRole('button', { name: 'نسخ' })).toHaveProperty('disabled', true);
    const file = new File(['{}'], 'admin.zvreset');
    fireEvent.change(screen.getByLabelText('ملف الاسترجاع'), { target: { files: [file] } });
    type('كلمة السر الجديدة (8 أحرف على الأقل)', 'fresh-pass');
    type('أكّد كلمة السر', 'fresh-pass');
    click('تغيير كلمة السر');
    expect((await screen.findByRole('alert')).textContent).toBe('استرجاع كلمة السر يعمل داخل البرنامج فقط.');
  });
});

describe('password recovery', () => {
  test("shows this device's code, and after a reset returns to login with the name and a notice", async () => {
    const copied: string[] = [];
    Object.defineProperty(navigator, 'clipboard', {
      configurable: true,
      value: { writeText: async (text: string) => void copied.push(text) },
    });
    const { bridge } = await start_app({ device_code: () => 'ABCD-1234-EF00-5678', admin_reset: () => 'admin' });
    type('كلمة السر', 'typed before');
    click('نسيت كلمة السر؟');
    expect(await screen.findByText('ABCD-1234-EF00-5678')).toBeTruthy();
    click('نسخ');
    expect(await screen.findByRole('button', { name: '✓ تم النسخ' })).toBeTruthy();
    expect(copied).toEqual(['ABCD-1234-EF00-5678']);

    click('تغيير كلمة السر');
    expect(screen.getByRole('alert').textContent).toBe('اختر ملف الاسترجاع (.zvreset) أولاً');
    fireEvent.change(screen.getByLabelText('ملف الاسترجاع'), {
      target: { files: [new File(['{"format":"ZORV-AdminReset-1"}'], 'admin.zvreset')] },
    });
    expect(screen.getByText('admin.zvreset')).toBeTruthy();
    type('كلمة السر الجديدة (8 أحرف على الأقل)', 'short');
    type('أكّد كلمة السر', 'short');
    click('تغيير كلمة السر');

    expect(await screen.findByText('✓ تم تغيير كلمة سر «admin» — سجّل الدخول بالكلمة الجديدة.')).toBeTruthy();
    expect(bridge!.sent('admin_reset')).toEqual([{ text: '{"format":"ZORV-AdminReset-1"}', password: 'short' }]);
    expect(field('اسم المستخدم').value).toBe('admin');
    expect(field('كلمة السر').value).toBe('');
  });
});
