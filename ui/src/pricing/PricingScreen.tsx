import { memo, useCallback, useRef, useState } from 'react';
import type { Project } from '../model/project';
import type { CalcResult, PricedLine, PricedSection } from '../model/results';
import { priced_section_heading } from '../model/result_figures';
import { NumberInput } from '../shared/NumberInput';
import { format_number } from '../shared/numbers';
import { with_unit_price } from './unit_prices';
import './pricing.css';

interface Props {
  project: Project;
  results: CalcResult | null;
  onChange: (project: Project) => void;
}

const money = (value: number | null) => (value === null ? '' : format_number(value, 2));
const quantity = (line: PricedLine) => format_number(line.qty, line.unit === 'طن' ? 3 : 2);

// A card draws again only when its own lines or the show-zero flag change, not on every keystroke.
const SectionCard = memo(function SectionCard({ section, show_zero, onPrice }: {
  section: PricedSection;
  show_zero: boolean;
  onPrice: (key: string, value: number | null) => void;
}) {
  const lines = show_zero ? section.lines : section.lines.filter((l) => l.qty > 0);
  if (lines.length === 0) return null;
  const heading = priced_section_heading(section);
  return (
    <section className="card" aria-label={heading}>
      <h3>{heading}</h3>
      <table className="boq-table pricing-table">
        <colgroup>
          <col style={{ width: 60 }} />
          <col />
          <col style={{ width: 70 }} />
          <col style={{ width: 130 }} />
          <col style={{ width: 140 }} />
          <col style={{ width: 150 }} />
        </colgroup>
        <thead>
          <tr>
            <th>البند</th>
            <th>الوصف</th>
            <th>الوحدة</th>
            <th>الكمية</th>
            <th>سعر الوحدة</th>
            <th>الإجمالي</th>
          </tr>
        </thead>
        <tbody>
          {lines.map((line) => (
            <tr key={line.key} className={line.qty > 0 ? undefined : 'dim'}>
              <td className="num">{line.code}</td>
              <td>{line.desc}</td>
              <td>{line.unit}</td>
              <td className="num">{quantity(line)}</td>
              <td>
                <NumberInput
                  value={line.price}
                  aria-label={`سعر الوحدة ${line.code}`}
                  onChange={(value) => onPrice(line.key, value)}
                />
              </td>
              <td className="num strong">{money(line.total)}</td>
            </tr>
          ))}
        </tbody>
        <tfoot>
          <tr>
            <td />
            <td colSpan={4}>إجمالي {section.title}</td>
            <td className="num">{money(section.total)}</td>
          </tr>
        </tfoot>
      </table>
    </section>
  );
});

function PriceSummary({ sections, part1, part2 }: { sections: PricedSection[]; part1: number | null; part2: number | null }) {
  const rows = (part: 1 | 2) =>
    sections
      .filter((s) => s.part === part && s.no !== 0)
      .map((s) => (
        <tr key={`${part}-${s.no}`}>
          <td className="num">{s.no}</td>
          <td>{s.title}</td>
          <td className="num">{money(s.total)}</td>
        </tr>
      ));
  return (
    <section className="card" aria-label="ملخص الأسعار">
      <h3>ملخص الأسعار</h3>
      <table className="boq-table">
        <colgroup>
          <col style={{ width: 60 }} />
          <col />
          <col style={{ width: 180 }} />
        </colgroup>
        <thead>
          <tr>
            <th>م</th>
            <th>القسم</th>
            <th>الإجمالي</th>
          </tr>
        </thead>
        <tbody>
          {rows(1)}
          <tr className="strong">
            <td />
            <td>إجمالي الجزء الأول — بنود الأعمال</td>
            <td className="num">{money(part1)}</td>
          </tr>
          {rows(2)}
          <tr className="strong">
            <td />
            <td>إجمالي الجزء الثاني — توريد المواد (منفصل)</td>
            <td className="num">{money(part2)}</td>
          </tr>
        </tbody>
      </table>
    </section>
  );
}

/** Step 6: the priced bill with a unit price per line; a price typed here goes into the project. */
export function PricingScreen({ project, results, onChange }: Props) {
  const [show_zero, set_show_zero] = useState(false);
  // The price action reads the newest project, so it stays the same across edits.
  const latest = useRef({ project, onChange });
  latest.current = { project, onChange };
  const price = useCallback(
    (key: string, value: number | null) => latest.current.onChange(with_unit_price(latest.current.project, key, value)),
    [],
  );
  if (!results) {
    return (
      <section className="card empty-state">
        <p className="strong">جدول التسعير يُحسب داخل البرنامج</p>
        <p className="hint">معاينة المتصفح لا تحتوي على محرك الحسابات.</p>
      </section>
    );
  }
  const { sections, part1_total, part2_total, notes } = results.pricing;
  const cards = (part: 1 | 2) =>
    sections
      .filter((s) => s.part === part)
      .map((s, i) => <SectionCard key={`${part}-${i}`} section={s} show_zero={show_zero} onPrice={price} />);
  return (
    <>
      <section className="card">
        <p className="hint">
          الكميات إجمالية شاملة الهالك، والحبة والكيس والدرب مقرّبة لأعلى. سعر الوحدة اختياري — البند الذي له سعر يظهر
          إجماليه، والأقسام تُجمع تلقائياً.
        </p>
        <label className="check-row">
          <input type="checkbox" checked={show_zero} onChange={(e) => set_show_zero(e.target.checked)} /> إظهار البنود
          التي كميتها صفر
        </label>
      </section>
      <h2 className="part-heading">الجزء الأول: جدول الكميات — بنود الأعمال (توريد وتنفيذ)</h2>
      {cards(1)}
      <h2 className="part-heading">الجزء الثاني: كميات المواد للتوريد (للاسترشاد — لا تُضاف لإجمالي الجزء الأول)</h2>
      {cards(2)}
      <PriceSummary sections={sections} part1={part1_total} part2={part2_total} />
      <section className="card">
        <h3>ملاحظات وشروط عامة</h3>
        <ol className="notes">
          {notes.map((note, i) => (
            <li key={i}>{note}</li>
          ))}
        </ol>
      </section>
    </>
  );
}
