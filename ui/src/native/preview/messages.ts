import { PASSWORD_TOO_SHORT } from '../../model/password_rule';

// Failures that only the preview produces; the core has its own texts.
export const PREVIEW_TEXT = {
  excel: 'التصدير إلى Excel يعمل داخل البرنامج فقط.',
  pdf: 'التصدير إلى PDF يعمل داخل البرنامج فقط.',
  admin_reset: 'استرجاع كلمة السر يعمل داخل البرنامج فقط.',
  save_file: 'حفظ المشروع كملف يعمل داخل البرنامج فقط.',
  open_file: 'فتح ملف مشروع يعمل داخل البرنامج فقط.',
  backup: 'النسخ الاحتياطي يعمل داخل البرنامج فقط.',
  update: 'التحديث يعمل داخل البرنامج فقط.',
  latest_cad: 'جلب آخر تصدير يعمل داخل البرنامج فقط — في المعاينة اختر الملفين يدوياً.',
  dev_service_needed: 'الاستيراد في معاينة المتصفح يحتاج خادم التطوير (zt-engine-dev).',
} as const;

// The same refusals the core gives.
export const CORE_TEXT = {
  project_name_needed: 'اكتب اسم المشروع',
  office_needed: 'اكتب اسم المكتب لحفظ القالب',
  admin_exists: 'تم إنشاء حساب المدير من قبل — سجّل الدخول',
  names_needed: 'أدخل اسم المستخدم والاسم الظاهر',
  password_short: PASSWORD_TOO_SHORT,
  wrong_login: 'اسم المستخدم أو كلمة السر غير صحيحة',
  account_stopped: 'هذا الحساب متوقف — تواصل مع مدير النظام',
  wrong_current_password: 'كلمة السر الحالية غير صحيحة',
  same_password: 'كلمة السر الجديدة مطابقة للقديمة',
  username_taken: 'اسم المستخدم هذا موجود من قبل',
  user_missing: 'المستخدم غير موجود',
  self_change: 'لا يمكنك تغيير صلاحيتك أو إيقاف حسابك بنفسك — اطلب ذلك من مدير آخر',
} as const;

export const project_missing = (id: number) => `المشروع رقم ${id} غير موجود`;
