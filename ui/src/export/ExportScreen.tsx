import './export.css';

interface Props {
  onExcel: () => void;
  onPdf: () => void;
}

export function ExportScreen({ onExcel, onPdf }: Props) {
  return (
    <div className="export-cards">
      <section className="card">
        <h3>ملف Excel</h3>
        <p>
          شيتان: «ملخص الكميات» بأقسامه الثمانية، و«جدول التسعير» بخانات صفراء لأسعار الوحدات ومعادلات للإجماليات تتحدث
          داخل Excel.
        </p>
        <button type="button" className="btn btn-primary" onClick={onExcel}>
          تصدير Excel
        </button>
      </section>
      <section className="card">
        <h3>تقرير PDF</h3>
        <p>تقرير A4 بشعار البرنامج: بيانات المشروع، الأرقام الرئيسية، ملخص الكميات، جدول التسعير، والملاحظات وخانات التوقيع.</p>
        <button type="button" className="btn btn-primary" onClick={onPdf}>
          تصدير PDF
        </button>
      </section>
    </div>
  );
}
