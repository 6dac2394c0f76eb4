import type { Project } from '../model/project';
import type { CalcResult } from '../model/results';
import { format_number } from '../shared/numbers';
import type { Badges } from '../model/step_statuses';
import { CUBIC_METRES, PIECES, block_gross } from './dashboard_texts';
import { SectionTiles } from './SectionTiles';
import type { ScreenKey } from '../model/screen_key';

interface Props {
  project: Project;
  results: CalcResult | null;
  badges: Badges;
  onNav: (screen: ScreenKey) => void;
}

type Figure = [label: string, value: unknown, decimals: number, unit: string];

function Group({ title, figures }: { title: string; figures: Figure[] }) {
  return (
    <div className="total-group">
      <h3>{title}</h3>
      {figures.map(([label, value, decimals, unit]) => (
        <div key={label} className="total-line">
          <span>{label}</span>
          <span className="num strong">{format_number(value, decimals)}</span>
          <span className="total-unit">{unit}</span>
        </div>
      ))}
    </div>
  );
}

/** A chip per diameter with steel: the diameter taken by index from the bar table. */
function diameter_chips(project: Project, by_dia_gross: number[]) {
  const rebar = project.settings?.rebar ?? [];
  return by_dia_gross.flatMap((tonnes, i) =>
    tonnes ? [{ key: i, text: `Ø${rebar[i]?.[0] ?? '?'}: ${format_number(tonnes, 3)}` }] : [],
  );
}

/** Step 4 at a glance: totals by material and the input sections. */
export function StructureOverview({ project, results, badges, onNav }: Props) {
  const summary = results?.summary;
  const earth = results?.earthworks;
  return (
    <div className="structure-overview">
      <section className="card">
        <h2>
          الهيكل الإنشائي — الإجماليات حسب المادة <span className="card-note">شاملة الهالك من نتائج الحصر</span>
        </h2>
        {!summary ? (
          <p className="hint">جارٍ الحساب…</p>
        ) : (
          <>
            <div className="total-groups">
              <Group
                title="أعمال التربة"
                figures={[
                  ['الحفر', earth?.excavation, 1, 'م³'],
                  ['الردم', earth?.backfill, 1, 'م³'],
                  ['دُرب الردم', earth?.trucks, 0, 'درب'],
                ]}
              />
              <Group
                title="الخرسانة العادية"
                figures={[
                  ['صافي', summary.plain_total?.[0], 2, 'م³'],
                  ['شامل الهالك', summary.plain_total?.[1], 2, 'م³'],
                ]}
              />
              <Group
                title="الخرسانة المسلحة"
                figures={[
                  ['صافي', summary.rc_total?.[0], 2, 'م³'],
                  ['شامل الهالك', summary.rc_total?.[1], 2, 'م³'],
                ]}
              />
              <Group
                title="حديد التسليح"
                figures={[
                  ['صافي', summary.steel_total?.[0], 3, 'طن'],
                  ['شامل الهالك', summary.steel_total?.[1], 3, 'طن'],
                ]}
              />
              <Group
                title="الطابوق"
                figures={[
                  ['أسود', block_gross(summary, PIECES), 0, 'حبة'],
                  ['أبيض', block_gross(summary, CUBIC_METRES), 2, 'م³'],
                ]}
              />
            </div>
            <div className="dia-chips">
              <span>الحديد حسب القطر (شامل الهالك، طن):</span>
              {diameter_chips(project, summary.by_dia_gross ?? []).map((chip) => (
                <span key={chip.key} className="chip num">
                  {chip.text}
                </span>
              ))}
            </div>
            <button type="button" className="btn btn-ghost btn-sm" onClick={() => onNav('quantities')}>
              التفاصيل في تقارير الكميات
            </button>
          </>
        )}
      </section>
      <section className="card">
        <h2>
          أقسام الإدخال{' '}
          <span className="card-note">تُدخل العناصر هنا، والخرسانة والحديد تُحسب من كل عنصر تلقائياً</span>
        </h2>
        <SectionTiles project={project} badges={badges} onNav={onNav} />
      </section>
    </div>
  );
}
