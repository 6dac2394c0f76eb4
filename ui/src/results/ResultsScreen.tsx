import type { Project } from '../model/project';
import type { CalcResult } from '../model/results';
import { QuantitiesView } from './QuantitiesView';
import { SummaryView } from './SummaryView';
import './results.css';
import type { ScreenKey } from '../model/screen_key';

interface Props {
  project: Project;
  results: CalcResult | null;
  mode?: 'summary' | 'quantities';
  onNav?: (screen: ScreenKey) => void;
}

/** Step 7's read-only take-off: key figures, or the detailed bill in eight sections. */
export function ResultsScreen({ project, results, mode = 'summary', onNav }: Props) {
  if (!results) {
    return (
      <section className="card empty-state">
        <p className="strong">النتائج تُحسب داخل البرنامج</p>
        <p className="hint">معاينة المتصفح لا تحتوي على محرك الحسابات.</p>
      </section>
    );
  }
  return mode === 'quantities' ? (
    <QuantitiesView project={project} results={results} />
  ) : (
    <SummaryView project={project} results={results} onNav={onNav} />
  );
}
