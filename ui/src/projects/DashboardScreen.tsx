import type { Project } from '../model/project';
import { UNNAMED_PROJECT } from '../model/project';
import type { CalcResult } from '../model/results';
import { format_number } from '../shared/numbers';
import { KpiTile } from '../shared/KpiTile';
import { StepStateLabels, step_badge, step_statuses, type Badges, type StepStatus } from '../model/step_statuses';
import { WorkflowSteps } from '../model/steps';
import { PIECES, block_gross, floors_text, location_text } from './dashboard_texts';
import { SectionTiles } from './SectionTiles';
import type { ScreenKey } from '../model/screen_key';

interface Props {
  project: Project;
  results: CalcResult | null;
  badges: Badges;
  statuses?: StepStatus[] | null;
  onNav: (screen: ScreenKey) => void;
}

const filled = (text: string | undefined) => (text ?? '').trim() !== '';

function HeaderItem({ label, value }: { label: string; value: string }) {
  return (
    <div className="header-item">
      <span className="header-label">{label}</span> {value}
    </div>
  );
}

function KeyFigures({ results }: { results: CalcResult }) {
  const s = results.summary;
  return (
    <div className="kpi-row">
      <KpiTile label="الخرسانة المسلحة" value={format_number(s.rc_total?.[1], 2)} unit="م³" />
      <KpiTile label="حديد التسليح" value={format_number(s.steel_total?.[1], 3)} unit="طن" />
      <KpiTile label="الخرسانة العادية" value={format_number(s.plain_total?.[1], 2)} unit="م³" />
      <KpiTile label="الحفر" value={format_number(results.earthworks?.excavation, 1)} unit="م³" />
      <KpiTile label="الطابوق الأسود" value={format_number(block_gross(s, PIECES), 0)} unit="حبة" />
    </div>
  );
}

/** The open project at a glance: header, key figures, the steps and the sections. */
export function DashboardScreen({ project, results, badges, statuses, onNav }: Props) {
  const info = project.info;
  const shown = statuses ?? step_statuses(project, results, badges, null);
  return (
    <div className="dashboard">
      <section className="card dashboard-header">
        <div className="header-top">
          <h2>{filled(info.name) ? info.name : UNNAMED_PROJECT}</h2>
          <button type="button" className="btn btn-ghost btn-sm" onClick={() => onNav('info')}>
            تعديل بيانات المشروع
          </button>
        </div>
        <div className="header-items">
          <HeaderItem label="العميل:" value={filled(info.client) ? info.client : '—'} />
          <HeaderItem label="الموقع:" value={location_text(info)} />
          {filled(info.project_type) && <HeaderItem label="النوع:" value={info.project_type} />}
          {filled(info.consultant) && <HeaderItem label="الاستشاري:" value={info.consultant} />}
          {filled(info.contractor) && <HeaderItem label="المقاول:" value={info.contractor} />}
          <HeaderItem label="الأدوار:" value={floors_text(info)} />
        </div>
      </section>
      {results?.summary && <KeyFigures results={results} />}
      <section className="card">
        <h2>
          خطوات العمل <span className="card-note">من بداية المشروع حتى التقارير</span>
        </h2>
        <ul className="status-lines">
          {shown.map((status) => (
            <li key={status.n} className={`status-line state-${status.state}`}>
              <span className={`step-num state-${status.state}`}>{step_badge(status, status.n)}</span>
              <span className="status-label">
                {WorkflowSteps[status.n - 1].label} <span className="state-label">{StepStateLabels[status.state]}</span>
              </span>
              <span className="status-text">{status.text}</span>
              <button type="button" className="btn btn-ghost btn-sm" onClick={() => onNav(status.go)}>
                {status.goLabel}
              </button>
            </li>
          ))}
        </ul>
      </section>
      <section className="card">
        <h2>
          أقسام الهيكل الإنشائي <span className="card-note">عدد البنود في كل قسم — اضغط للانتقال</span>
        </h2>
        <SectionTiles project={project} badges={badges} onNav={onNav} />
      </section>
    </div>
  );
}
