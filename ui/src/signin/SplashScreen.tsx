import { useEffect, useState } from 'react';
import { BrandInfo } from '../brand/brand';
import { BrandMark } from '../brand/BrandMark';

export const SPLASH_FADE_MS = 1300;
export const SPLASH_MS = 1700;

interface Props {
  version: string;
  onDone: () => void;
}

export function SplashScreen({ version, onDone }: Props) {
  const [fading, set_fading] = useState(false);

  useEffect(() => {
    const fade = setTimeout(() => set_fading(true), SPLASH_FADE_MS);
    const done = setTimeout(onDone, SPLASH_MS);
    return () => {
      clearTimeout(fade);
      clearTimeout(done);
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps -- once, from the first showing
  }, []);

  return (
    <div className={fading ? 'splash fading' : 'splash'} role="status" aria-label={BrandInfo.name}>
      <BrandMark size={84} onDark />
      <div className="splash-names" dir="ltr">
        <span className="brand-latin">{BrandInfo.name}</span>
        <span className="brand-bar" aria-hidden="true" />
        <span className="brand-arabic">{BrandInfo.nameAr}</span>
      </div>
      <div className="splash-tagline">
        {BrandInfo.tagline} • {BrandInfo.taglineAr}
      </div>
      <div className="splash-track" aria-hidden="true">
        <div className="splash-slider" />
      </div>
      {version && <div className="splash-version num">v{version}</div>}
    </div>
  );
}
