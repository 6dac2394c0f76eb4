export const BrandInfo = {
  name: 'ZORV',
  nameAr: 'ZORV',
  tagline: 'QUANTITY TAKEOFF',
  taglineAr: 'حصر الكميات',
  pitch: 'وفّر أيام من الحصر… وسعّر مشروعك بثقة',
  pitchSub:
    'خرسانة وحديد وطابوق، استيراد مباشر من الأوتوكاد، جدول تسعير وتقارير Excel و PDF — بدون إنترنت، وكل بياناتك على جهازك.',
} as const;
