interface Props {
  label: string;
  value: string;
  unit: string;
  note?: string;
  tone?: 'ok' | 'warn';
}

export function KpiTile({ label, value, unit, note, tone }: Props) {
  return (
    <div className={tone ? `kpi kpi-${tone}` : 'kpi'}>
      <div className="kpi-label">{label}</div>
      <div className="kpi-value num">{value}</div>
      <div className="kpi-unit">{unit}</div>
      {note && <div className="kpi-note">{note}</div>}
    </div>
  );
}
