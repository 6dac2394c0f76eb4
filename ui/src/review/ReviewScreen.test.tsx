import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { describe, expect, test, vi } from 'vitest';
import type { Finding, Review } from '../model/results';
import { ReviewScreen } from './ReviewScreen';
import { go_label, rows_text } from './review_groups';

const finding = (sheet: string, level: Finding['level'], rows: number[], message = `${sheet}-${level}`): Finding => ({
  sheet, level, rows, message, code_ref: 'ACI 318-19 §20.6.1.3',
});

function review_of(findings: Finding[]): Review {
  const n = (level: string) => findings.filter((f) => f.level === level).length;
  return { code: 'ACI 318-19', fy: 420, findings, refs: [], errors: n('error'), warnings: n('warn'), info: n('info') };
}

const groups = () =>
  screen.queryAllByRole('region').map((card) => [
    card.querySelector('h3')!.textContent,
    within(card).getAllByRole('row').slice(1).map((r) => r.children[1].firstChild!.textContent),
  ]);

describe('row lists and buttons', () => {
  test.each([
    { rows: [], text: null, label: 'الذهاب للصف ' },
    { rows: [4], text: null, label: 'الذهاب للصف 5' },
    { rows: Array.from({ length: 12 }, (_, i) => i), text: 'الصفوف: 1، 2، 3، 4، 5، 6، 7، 8، 9، 10، 11، 12', label: 'الذهاب للصف 1' },
    {
      rows: Array.from({ length: 15 }, (_, i) => i + 2),
      text: 'الصفوف: 3، 4، 5، 6، 7، 8، 9، 10، 11، 12، 13، 14 … (15 صفاً)',
      label: 'الذهاب للصف 3',
    },
  ])('$rows.length rows', ({ rows, text, label }) => {
    expect(rows_text(rows)).toBe(text);
    expect(go_label(finding('columns', 'warn', rows))).toBe(label);
  });

  test('a settings finding opens the settings', () => {
    expect(go_label(finding('settings', 'error', [3]))).toBe('فتح الإعدادات');
  });
});

describe('review screen', () => {
  const findings = [
    finding('beams', 'warn', [2, 5], 'b1'),
    finding('footings', 'error', [0], 'f1'),
    finding('unknown_sheet', 'error', [1], 'lost'),
    finding('settings', 'info', [], 's1'),
    finding('footings', 'warn', [7], 'f2'),
  ];

  test('groups follow the sheet order, keep the review order inside, and count their findings', () => {
    render(<ReviewScreen review={review_of(findings)} onGoToRow={() => {}} />);
    expect(groups()).toEqual([
      ['إعدادات الحصر (الأغطية) 1 ملاحظة', ['s1']],
      ['القواعد 2 ملاحظة', ['f1', 'f2']],
      ['الكمرات 1 ملاحظة', ['b1']],
    ]);
    // the unknown sheet still counts in the buttons
    expect(screen.getByRole('button', { name: 'الكل 5' })).toBeTruthy();
    expect(screen.getByRole('button', { name: 'أخطاء 2' })).toBeTruthy();
  });

  test('a filter keeps its level; a level without findings leaves the header alone', () => {
    render(<ReviewScreen review={review_of(findings.filter((f) => f.level !== 'info'))} onGoToRow={() => {}} />);
    fireEvent.click(screen.getByRole('button', { name: 'تنبيهات 2' }));
    expect(groups()).toEqual([
      ['القواعد 1 ملاحظة', ['f2']],
      ['الكمرات 1 ملاحظة', ['b1']],
    ]);
    expect(screen.getByRole('button', { name: 'تنبيهات 2' }).getAttribute('aria-pressed')).toBe('true');
    fireEvent.click(screen.getByRole('button', { name: 'معلومات 0' }));
    expect(groups()).toEqual([]);
  });

  test('the buttons go to the group screen with the first zero-based row, or none', () => {
    const go = vi.fn();
    render(
      <ReviewScreen
        review={review_of([finding('tie_beams', 'warn', [6, 2]), finding('settings', 'error', []), finding('stairs', 'info', [])])}
        onGoToRow={go}
      />,
    );
    fireEvent.click(screen.getByRole('button', { name: 'الذهاب للصف 7' }));
    fireEvent.click(screen.getByRole('button', { name: 'فتح الإعدادات' }));
    fireEvent.click(screen.getByRole('button', { name: 'الذهاب للصف' }));
    expect(go.mock.calls).toEqual([['ties', 6], ['settings', null], ['stairs', null]]);
  });

  test('no findings: the success line with the code, no filter buttons, the assumptions still there', () => {
    render(<ReviewScreen review={review_of([])} onGoToRow={() => {}} />);
    expect(screen.getByText('✓ لا توجد ملاحظات — كل ما تم فحصه مطابق لحدود ACI 318-19.')).toBeTruthy();
    expect(screen.queryAllByRole('button')).toEqual([]);
    expect(screen.getByText(/افتراضات الفحص: إجهاد خضوع الحديد fy = 420 ميجاباسكال/)).toBeTruthy();
  });

  test('without a review only the hint shows', () => {
    render(<ReviewScreen review={null} onGoToRow={() => {}} />);
    expect(screen.getByText('المراجعة الهندسية تعمل داخل البرنامج فقط (أو مع خادم المعاينة) — جارٍ الحساب…')).toBeTruthy();
  });
});

test('a long review lists its first findings at once and the rest right after, each group counting all of its own', async () => {
  const { FIRST_FINDINGS } = await import('./ReviewScreen');
  const many = Array.from({ length: 150 }, (_, i) => finding(i < 100 ? 'columns' : 'beams', 'warn', [i], `m${i}`));
  render(<ReviewScreen review={review_of(many)} onGoToRow={() => {}} />);
  const rows = () => screen.getAllByRole('region').map((card) => within(card).getAllByRole('row').length - 1);
  expect(screen.getAllByRole('region').map((card) => card.querySelector('h3')!.textContent)).toEqual([
    'الأعمدة 100 ملاحظة',
    'الكمرات 50 ملاحظة',
  ]);
  expect(rows().reduce((a, b) => a + b, 0)).toBeLessThanOrEqual(FIRST_FINDINGS);
  await act(() => new Promise((drawn) => setTimeout(drawn, 20)));
  expect(rows()).toEqual([100, 50]);
});
