// Reading numbers typed with Latin or Arabic digits, and showing them.

const ARABIC_INDIC_ZERO = 0x0660;
const EXTENDED_ARABIC_INDIC_ZERO = 0x06f0;

export function normalize_digits(text: string): string {
  return text
    .replace(/[\u0660-\u0669]/g, (d) => String(d.charCodeAt(0) - ARABIC_INDIC_ZERO))
    .replace(/[\u06F0-\u06F9]/g, (d) => String(d.charCodeAt(0) - EXTENDED_ARABIC_INDIC_ZERO))
    .replace(/[\u066B,]/g, '.') // the comma is a decimal point here, never a group mark
    .replace(/\u066C/g, '')
    .trim();
}

export type ParsedNumber = number | null | 'invalid';

const DECIMAL = /^-?\d*\.?\d+$/;
const TRAILING_POINT = /^-?\d+\.$/;

/** null for an empty field; 'invalid' for anything that is not a plain decimal. */
export function parse_number(text: string): ParsedNumber {
  const normal = normalize_digits(text);
  if (normal === '') return null;
  if (!DECIMAL.test(normal) && !TRAILING_POINT.test(normal)) return 'invalid';
  const value = Number(normal);
  // Hundreds of digits overflow to Infinity, which JSON would turn into null.
  return Number.isFinite(value) ? value : 'invalid';
}

/**
 * The shortest text that reads back to the same number, without grouping and
 * without exponent, so that parse_number accepts what a field shows.
 */
export function plain_number_text(value: number): string {
  const text = String(value);
  const match = /^(-?)(\d)(?:\.(\d+))?e([+-]\d+)$/.exec(text);
  if (!match) return text;
  const [, sign, lead, rest = '', exp_text] = match;
  const digits = lead + rest;
  const point = 1 + Number(exp_text); // position of the decimal point within digits
  if (point <= 0) return `${sign}0.${'0'.repeat(-point)}${digits}`;
  if (point >= digits.length) return sign + digits + '0'.repeat(point - digits.length);
  return `${sign}${digits.slice(0, point)}.${digits.slice(point)}`;
}

const formatters = new Map<number, Intl.NumberFormat>();

function formatter(decimals: number): Intl.NumberFormat {
  let f = formatters.get(decimals);
  if (!f) {
    // Intl rounds halves away from zero by default.
    f = new Intl.NumberFormat('en-US', { maximumFractionDigits: decimals });
    formatters.set(decimals, f);
  }
  return f;
}

/** Grouped en-US form with at most `decimals` fraction digits; "—" for anything not a finite number. */
export function format_number(value: unknown, decimals = 3): string {
  if (typeof value !== 'number' || !Number.isFinite(value)) return '—';
  if (value === 0) return '0';
  return formatter(decimals).format(value);
}
