import { FinishingTrades } from '../model/steps';

/** What each finishing trade will cover, in the order of FinishingTrades. */
const TradeDescriptions = [
  'لياسة داخلية وخارجية للجدران والأسقف',
  'عزل مائي وحراري للأسطح والحمامات والقواعد',
  'جبس بورد وأسقف معلقة وكرانيش',
  'معجون وأصباغ داخلية وخارجية',
  'أرضيات وجدران الحمامات والمطابخ',
  'أرضيات، درج، عتبات، وواجهات',
  'واجهات ونوافذ وأبواب ألمنيوم وزجاج',
  'أبواب خشب وحديد ومداخل',
  'شبابيك ودرايش بأنواعها',
];

/** Step 5's placeholder: nothing is computed for finishing yet. */
export function FinishingScreen() {
  return (
    <section className="card">
      <h2>
        حصر التشطيبات <span className="card-note">قسم مستقل عن الهيكل الإنشائي</span>
      </h2>
      <p>
        هذا القسم قيد التطوير وسيُضاف في إصدار لاحق. سيعتمد على بيانات المشروع والأدوار نفسها، وتظهر نتائجه في
        التقارير والتسعير بجانب الهيكل الإنشائي.
      </p>
      <div className="trade-tiles">
        {FinishingTrades.map((name, i) => (
          <div key={name} className="trade-tile" aria-disabled="true">
            <span className="strong">{name}</span>
            <span className="hint">{TradeDescriptions[i]}</span>
            <span className="tag">قريباً</span>
          </div>
        ))}
      </div>
    </section>
  );
}
