import type { Project } from '../model/project';
import type { CalcResult } from '../model/results';
import {
  block_gross, per_square_metre, reinforcement_ratio, total_floor_area, warning_count,
} from '../model/result_figures';
import { KpiTile } from '../shared/KpiTile';
import { format_number, plain_number_text } from '../shared/numbers';
import { ConcreteTotalLine } from './ConcreteTotalLine';
import type { ScreenKey } from '../model/screen_key';

interface Props {
  project: Project;
  results: CalcResult;
  onNav?: (screen: ScreenKey) => void;
}

const NO_AREA = 'أدخل المسطحات في بيانات المشروع';

function RatioTile({ project, results }: { project: Project; results: CalcResult }) {
  const ratio = reinforcement_ratio(project, results);
  const range = `${plain_number_text(ratio.lo)}–${plain_number_text(ratio.hi)}`;
  const judged =
    ratio.in_range === null
      ? {}
      : ratio.in_range
        ? { tone: 'ok' as const, note: `✓ داخل النطاق المعتاد (${range})` }
        : { tone: 'warn' as const, note: `⚠ خارج النطاق المعتاد (${range}) — راجع المدخلات` };
  return (
    <KpiTile label="نسبة التسليح" value={format_number(ratio.value, 1)} unit="كجم / م³ خرسانة مسلحة" {...judged} />
  );
}

export function SummaryView({ project, results, onNav }: Props) {
  const { summary, earthworks } = results;
  const per_m2 = per_square_metre(results, total_floor_area(project));
  const warnings = warning_count(results);
  return (
    <>
      <div className="kpi-grid">
        <KpiTile label="الخرسانة المسلحة (شاملة الهالك)" value={format_number(summary.rc_total[1], 2)} unit="م³" />
        <KpiTile label="حديد التسليح (شامل الهالك)" value={format_number(summary.steel_total[1], 3)} unit="طن" />
        <KpiTile label="الخرسانة العادية (شاملة الهالك)" value={format_number(summary.plain_total[1], 2)} unit="م³" />
        <RatioTile project={project} results={results} />
        <KpiTile label="الحفر" value={format_number(earthworks.excavation, 1)} unit="م³" />
        <KpiTile
          label="الردم"
          value={format_number(earthworks.backfill, 1)}
          unit={`م³ — ${format_number(earthworks.trucks, 0)} درب`}
        />
        <KpiTile label="الطابوق الأسود (مع الهالك)" value={format_number(block_gross(summary.blocks, 'حبة'), 0)} unit="حبة" />
        <KpiTile label="الطابوق الأبيض (مع الهالك)" value={format_number(block_gross(summary.blocks, 'م3'), 2)} unit="م³" />
        <KpiTile
          label="خرسانة / م² مسطح"
          value={per_m2 ? format_number(per_m2.concrete, 3) : '—'}
          unit={per_m2 ? 'م³ / م²' : NO_AREA}
        />
        <KpiTile
          label="حديد / م² مسطح"
          value={per_m2 ? format_number(per_m2.steel, 1) : '—'}
          unit={per_m2 ? 'كجم / م²' : NO_AREA}
        />
        <KpiTile label="التنبيهات" value={String(warnings)} unit="صف به ⚠ في الشيتات" tone={warnings > 0 ? 'warn' : 'ok'} />
      </div>
      <ConcreteTotalLine total={summary.concrete_total} />
      {onNav && (
        <div className="button-row">
          <button type="button" className="btn btn-primary" onClick={() => onNav('quantities')}>
            تقارير الكميات التفصيلية
          </button>
          <button type="button" className="btn btn-ghost" onClick={() => onNav('export')}>
            التصدير إلى Excel و PDF
          </button>
        </div>
      )}
    </>
  );
}
