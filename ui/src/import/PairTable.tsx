import type { TextPair } from '../model/records';

interface Props {
  title: string;
  left: string;
  right: string;
  choices: string[];
  pairs: TextPair[];
  onChange: (pairs: TextPair[]) => void;
}

/** An editor of [text, choice] pairs; every edit hands up the whole new list. */
export function PairTable({ title, left, right, choices, pairs, onChange }: Props) {
  const replace = (i: number, pair: TextPair) => onChange(pairs.map((p, j) => (j === i ? pair : p)));
  return (
    <div className="pair-table">
      <h4>{title}</h4>
      <table className="data-table">
        <thead>
          <tr>
            <th>{left}</th>
            <th>{right}</th>
            <th />
          </tr>
        </thead>
        <tbody>
          {pairs.map(([text, choice], i) => (
            <tr key={i}>
              <td>
                <input
                  className="field"
                  aria-label={left}
                  value={text}
                  onChange={(e) => replace(i, [e.target.value, choice])}
                />
              </td>
              <td>
                <select className="field" aria-label={right} value={choice} onChange={(e) => replace(i, [text, e.target.value])}>
                  {(choices.includes(choice) ? choices : [choice, ...choices]).map((c) => (
                    <option key={c} value={c}>
                      {c}
                    </option>
                  ))}
                </select>
              </td>
              <td>
                <button
                  type="button"
                  className="btn btn-sm btn-red"
                  aria-label="حذف"
                  onClick={() => onChange(pairs.filter((_, j) => j !== i))}
                >
                  ✕
                </button>
              </td>
            </tr>
          ))}
        </tbody>
      </table>
      <button type="button" className="btn btn-sm" onClick={() => onChange([...pairs, ['', choices[0] ?? '']])}>
        + إضافة
      </button>
    </div>
  );
}
