import { expect, test } from 'vitest';
import { screen_breadcrumb, screen_title } from './screen_titles';
import type { ScreenKey } from '../model/screen_key';

test.each([
  ['projects', 'الرئيسية', ''],
  ['dashboard', 'لوحة المشروع', ''],
  ['users', 'المستخدمون والصلاحيات', 'النظام'],
  ['backup', 'النسخ الاحتياطي والاسترجاع', 'النظام'],
  ['updates', 'التحديثات', 'النظام'],
  ['structure', 'حصر الهيكل الإنشائي — نظرة عامة', 'الخطوة 4: حصر الهيكل الإنشائي'],
  ['finishing', 'حصر التشطيبات — نظرة عامة', 'الخطوة 5: حصر التشطيبات'],
  ['ties', 'الشناجات', 'الخطوة 4: حصر الهيكل الإنشائي'],
  ['export', 'التصدير Excel و PDF', 'الخطوة 7: التقارير والتصدير'],
  ['nothing', '', ''],
])('%s: title %j, breadcrumb %j', (screen, title, breadcrumb) => {
  // 'nothing' stands for a key the union does not know.
  expect(screen_title(screen as ScreenKey)).toBe(title);
  expect(screen_breadcrumb(screen as ScreenKey)).toBe(breadcrumb);
});
