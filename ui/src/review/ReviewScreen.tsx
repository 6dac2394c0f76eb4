import { startTransition, useEffect, useState } from 'react';
import type { Review } from '../model/results';
import { ReviewRow } from './ReviewRow';
import { type LevelFilter, review_groups } from './review_groups';
import './review.css';
import type { ScreenKey } from '../model/screen_key';

interface Props {
  review: Review | null;
  onGoToRow: (screen: ScreenKey, row: number | null) => void;
}

function CountTile({ n, label, tint }: { n: number; label: string; tint: 'error' | 'warn' | 'info' }) {
  const tone = tint === 'info' ? 'count-info' : n > 0 ? `count-${tint}` : 'count-none';
  return (
    <div className={`count-tile ${tone}`}>
      <div className="count-number num">{n}</div>
      <div className="count-label">{label}</div>
    </div>
  );
}

/** Findings drawn in the first frame; a big review draws the rest right after, without holding the screen. */
export const FIRST_FINDINGS = 60;

export function ReviewScreen({ review, onGoToRow }: Props) {
  const [filter, set_filter] = useState<LevelFilter>('all');
  const [all_drawn, set_all_drawn] = useState(false);
  useEffect(() => {
    const timer = setTimeout(() => startTransition(() => set_all_drawn(true)));
    return () => clearTimeout(timer);
  }, []);
  if (!review) {
    return (
      <section className="card">
        <p className="warn-text">المراجعة الهندسية تعمل داخل البرنامج فقط (أو مع خادم المعاينة) — جارٍ الحساب…</p>
      </section>
    );
  }
  const filters: [LevelFilter, string, number][] = [
    ['all', 'الكل', review.findings.length],
    ['error', 'أخطاء', review.errors],
    ['warn', 'تنبيهات', review.warnings],
    ['info', 'معلومات', review.info],
  ];
  return (
    <>
      <section className="card">
        <h2>
          المراجعة الهندسية <small className="hint">حسب كود {review.code} — للفحص والتنبيه فقط، ولا تغيّر أي كمية</small>
        </h2>
        <p className="hint">
          يراجع البرنامج مدخلات الحصر مقابل الحدود الدنيا والقصوى في الكود، ويذكر البند بجانب كل ملاحظة. الكميات تبقى
          محسوبة بالقيم المكتوبة كما هي — والقرار للمهندس المصمم.
        </p>
        <div className="count-tiles">
          <CountTile n={review.errors} label="أخطاء (خارج حدود الكود)" tint="error" />
          <CountTile n={review.warnings} label="تنبيهات (أقل من الحد الأدنى)" tint="warn" />
          <CountTile n={review.info} label="معلومات" tint="info" />
        </div>
        {review.findings.length === 0 ? (
          <p className="ok-line">✓ لا توجد ملاحظات — كل ما تم فحصه مطابق لحدود {review.code}.</p>
        ) : (
          <div className="button-row filters">
            {filters.map(([key, label, n]) => (
              <button
                key={key}
                type="button"
                className={key === filter ? 'btn btn-primary btn-sm' : 'btn btn-ghost btn-sm'}
                aria-pressed={key === filter}
                onClick={() => set_filter(key)}
              >
                {label} <b className="num">{n}</b>
              </button>
            ))}
          </div>
        )}
        <p className="hint assumptions">
          افتراضات الفحص: إجهاد خضوع الحديد fy = {review.fy} ميجاباسكال، ومقاومة الأسطوانة f'c = 0.8 × مقاومة المكعب من
          رتبة الخرسانة في الإعدادات (K300 ≈ 23.5). البلاطات على التربة خارج نطاق ACI 318 ولا تُفحص.
        </p>
      </section>
      {review_groups(review, filter, all_drawn ? Infinity : FIRST_FINDINGS).map((group) => (
        <section key={group.screen} className="card review-group" aria-label={group.title}>
          <h3>
            {group.title} <small className="hint">{group.count} ملاحظة</small>
          </h3>
          <table className="boq-table review-table">
            <colgroup>
              <col style={{ width: 90 }} />
              <col />
              <col style={{ width: 210 }} />
              <col style={{ width: 150 }} />
            </colgroup>
            <thead>
              <tr>
                <th>المستوى</th>
                <th>الملاحظة</th>
                <th>المرجع</th>
                <th />
              </tr>
            </thead>
            <tbody>
              {group.findings.map((finding, i) => (
                <ReviewRow key={i} finding={finding} onGo={() => onGoToRow(group.screen, finding.rows[0] ?? null)} />
              ))}
            </tbody>
          </table>
        </section>
      ))}
    </>
  );
}
