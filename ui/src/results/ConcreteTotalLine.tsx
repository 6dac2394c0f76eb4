import type { NetGross } from '../model/results';
import { format_number } from '../shared/numbers';

export function ConcreteTotalLine({ total }: { total: NetGross }) {
  return (
    <section className="card concrete-total">
      <span className="strong">إجمالي الخرسانة (عادية + مسلحة):</span>{' '}
      <span className="num">{format_number(total[0], 3)}</span> م³ صافي —{' '}
      <span className="num strong">{format_number(total[1], 3)}</span> م³ شامل الهالك
    </section>
  );
}
