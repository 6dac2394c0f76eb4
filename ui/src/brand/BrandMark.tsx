const NAVY = '#0A1F4A';
const WHITE = '#FFFFFF';
const RED = '#E0303F';

interface Props {
  size?: number;
  /** White square with a navy letter, for dark grounds. */
  onDark?: boolean;
}

/** The square logo: the product's initial in rounded strokes, its middle stroke red. */
export function BrandMark({ size = 36, onDark = false }: Props) {
  const ground = onDark ? WHITE : NAVY;
  const ink = onDark ? NAVY : WHITE;
  return (
    <svg width={size} height={size} viewBox="0 0 120 120" aria-hidden="true" className="brand-mark">
      <rect width="120" height="120" rx="26" fill={ground} />
      <g fill="none" strokeWidth="20" strokeLinecap="round" strokeLinejoin="round">
        <path d="M34 32H86M34 88H86" stroke={ink} />
        <path d="M86 32L34 88" stroke={RED} />
      </g>
    </svg>
  );
}
