import { BrandInfo } from './brand';
import { BrandMark } from './BrandMark';

export function BrandLogo({ onDark = false }: { onDark?: boolean }) {
  return (
    <div className={onDark ? 'brand-logo on-dark' : 'brand-logo'}>
      <BrandMark onDark={onDark} />
      <div>
        <div className="brand-names" dir="ltr">
          <span className="brand-latin">{BrandInfo.name}</span>
          <span className="brand-bar" aria-hidden="true" />
          <span className="brand-arabic">{BrandInfo.nameAr}</span>
        </div>
        <div className="brand-tagline">{BrandInfo.taglineAr}</div>
      </div>
    </div>
  );
}
