/** Folds the spellings that users mix up in Arabic names, for matching only. */
export function search_key(text: string): string {
  return text
    .replace(/[أإآ]/g, 'ا')
    .replace(/ة/g, 'ه')
    .replace(/ى/g, 'ي')
    .replace(/\s+/gu, '')
    .toLowerCase();
}
