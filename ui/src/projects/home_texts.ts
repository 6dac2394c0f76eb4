// The words of the home screen: the greeting and the line under it.
import type { StepStatus } from '../model/step_statuses';
import { WorkflowSteps } from '../model/steps';

/** By the local hour: morning until noon. */
export const greeting = (now: Date) => (now.getHours() < 12 ? 'صباح الخير' : 'مساء الخير');

/** The first step still to do or to check; step 1 while no project is open. */
export function next_step(statuses: StepStatus[] | null | undefined): number | null {
  if (!statuses) return 1;
  return statuses.find((s) => s.state === 'todo' || s.state === 'warn')?.n ?? null;
}

export function home_line(open_name: string | null | undefined, statuses: StepStatus[] | null | undefined): string {
  if (open_name == null || !statuses) {
    return 'الحصر في 7 خطوات متتالية. ابدأ بالخطوة 1: أنشئ مشروعاً جديداً أو افتح مشروعاً من القائمة.';
  }
  const next = next_step(statuses);
  if (next === null) return `مشروع «${open_name}»: كل الخطوات المطلوبة مكتملة ✓ — راجع التقارير وصدّرها.`;
  const done = statuses.filter((s) => s.state === 'done').length;
  const label = WorkflowSteps.find((s) => s.n === next)?.label ?? '';
  return `مشروع «${open_name}»: أكملت ${done} من 7 خطوات — التالي: الخطوة ${next} «${label}».`;
}
