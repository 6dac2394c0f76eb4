import type { ScreenKey } from '../model/screen_key';
import { screen_place, step_of } from '../model/steps';

const OVERVIEW = 'نظرة عامة';

export function screen_title(screen: ScreenKey): string {
  if (screen === 'projects') return 'الرئيسية';
  if (screen === 'users') return 'المستخدمون والصلاحيات';
  if (screen === 'backup') return 'النسخ الاحتياطي والاسترجاع';
  const place = screen_place(screen);
  if (!place) return '';
  return place.label === OVERVIEW ? `${step_of(screen)!.label} — ${OVERVIEW}` : place.label;
}

export function screen_breadcrumb(screen: ScreenKey): string {
  return screen_place(screen)?.path.join(' › ') ?? '';
}
