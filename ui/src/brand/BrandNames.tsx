import { BrandInfo } from './brand';

// The program's Latin and Arabic names with the tagline below them.
export function BrandNames({ namesClassName }: { namesClassName: string }) {
  return (
    <div>
      <div className={namesClassName} dir="ltr">
        <span className="brand-latin">{BrandInfo.name}</span>
        <span className="brand-bar" aria-hidden="true" />
        <span className="brand-arabic">{BrandInfo.nameAr}</span>
      </div>
      <div className="brand-tagline">{BrandInfo.taglineAr}</div>
    </div>
  );
}
