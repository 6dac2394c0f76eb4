// Column heads of the summary tables that the quantities screen and the
// printed report both show.
export const GradeColumns = ['الرتبة', 'الإجمالي', 'مقاوم للكبريتات', 'عادي'];
export const FloorColumns = ['الدور', 'الأعمدة', 'البلاطات', 'الكمرات', 'السلالم', 'متنوعة', 'الإجمالي'];
