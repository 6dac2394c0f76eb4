import { BrandNames } from './BrandNames';
import { BrandMark } from './BrandMark';

export function BrandLogo({ onDark = false }: { onDark?: boolean }) {
  return (
    <div className={onDark ? 'brand-logo on-dark' : 'brand-logo'}>
      <BrandMark onDark={onDark} />
      <BrandNames namesClassName="brand-names" />
    </div>
  );
}
