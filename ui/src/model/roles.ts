import type { Role } from './records';

export const UserRoleLabels: Record<Role, string> = {
  admin: 'مدير',
  engineer: 'مهندس',
  viewer: 'اطلاع فقط',
};

export const UserRoleHints: Record<Role, string> = {
  admin: 'كل الصلاحيات، ومنها المستخدمون',
  engineer: 'إنشاء المشاريع وتعديلها والاستيراد والتصدير',
  viewer: 'عرض المشاريع وتصدير PDF فقط',
};

export const ROLES: Role[] = ['admin', 'engineer', 'viewer'];
