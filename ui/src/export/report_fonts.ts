// Every face the report is set in, loaded for the very text it shows: the
// faces are split by script (unicode-range), and document.fonts.ready alone
// settles before a face that nothing has asked for yet is even requested.
const FACES = [
  '400 11px "IBM Plex Sans Arabic"',
  '600 11px "IBM Plex Sans Arabic"',
  '700 11px "IBM Plex Sans Arabic"',
  '400 11px "IBM Plex Sans"',
  '600 11px "IBM Plex Sans"',
];

export async function load_report_fonts(text: string): Promise<void> {
  const fonts = typeof document === 'undefined' ? undefined : document.fonts;
  if (!fonts) return;
  // A face that fails to load leaves its fallback; the report still prints.
  await Promise.all(FACES.map((face) => fonts.load(face, text).catch(() => [])));
  await fonts.ready;
}

// Arabic letters, Latin capitals and digits: enough to fetch every face the report uses.
const SAMPLE = 'تقرير حصر كميات الهيكل الأسود ZORV QUANTITY TAKEOFF 0123456789.,/–—Ø²³';

/** Starts fetching the report's faces early (while the save dialog is open), so printing waits less. */
export function warm_report_fonts(): void {
  void load_report_fonts(SAMPLE);
}
