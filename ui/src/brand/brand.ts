export const BrandInfo = {
  name: 'ZORV',
  nameAr: 'ZORV',
  tagline: 'QUANTITY TAKEOFF',
  taglineAr: 'حصر الكميات',
  pitch: 'وفّر أيام من الحصر… وسعّر مشروعك بثقة',
  pitchSub:
    'خرسانة وحديد وطابوق، استيراد مباشر من الأوتوكاد، جدول تسعير وتقارير Excel و PDF — بدون إنترنت، وكل بياناتك على جهازك.',
  // TODO(support): the support desk's real number and address before release.
  support: { phone: '+965 0000 0000', email: 'support@example.com' },
} as const;
