/** The line under a section tile's count. */
export function tile_line(rows: number, warnings: number): string {
  if (warnings > 0) return `${warnings} تنبيه`;
  return rows > 0 ? 'بند' : 'لا توجد بنود';
}
