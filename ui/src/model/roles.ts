import type { Role } from './records';

export const UserRoleLabels: Record<Role, string> = {
  admin: 'مدير',
  engineer: 'مهندس',
  viewer: 'اطلاع فقط',
};
