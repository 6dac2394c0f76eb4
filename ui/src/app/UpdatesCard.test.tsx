import { fireEvent, render, screen } from '@testing-library/react';
import { expect, test } from 'vitest';
import { install_fake_bridge } from '../test_support/fake_bridge';
import { UpdatesCard } from './UpdatesCard';
import { release_date_text } from './UpdateBar';

test('without a check: the version unknown and the default folder', () => {
  render(<UpdatesCard check={null} />);
  expect(screen.getByText(/الإصدار الحالي/).textContent).toContain('الإصدار الحالي: —.');
  expect(screen.getByText('~/ZORV/Updates')).toBeTruthy();
  expect(screen.getByText('لا يوجد تحديث أحدث في المجلد حالياً.')).toBeTruthy();
});

test('a found update and rejected files', () => {
  const { container } = render(
    <UpdatesCard
      check={{
        current: '0.9.1',
        dir: '/home/u/ZORV/Updates',
        found: { version: '0.9.4', released: '2025-04-01', notes: '' },
        rejected: ['a.zvupdate: توقيع غير صالح', 'b.zvupdate: إصدار أقدم'],
      }}
    />,
  );
  expect(container.querySelector('p')!.textContent).toBe(
    'الإصدار الحالي: 0.9.1. تصلك التحديثات كملفين (المثبّت + ملف .zvupdate موقّع) — ضعهما في مجلد التحديثات ' +
      '/home/u/ZORV/Updates، وسيظهر شريط «يتوفر إصدار جديد». بياناتك لا تتأثر بالتحديث.',
  );
  expect(screen.getByText(/يوجد الإصدار/).textContent).toBe('✓ يوجد الإصدار 0.9.4 في المجلد.');
  expect(screen.getByText(/ملفات مرفوضة/).textContent).toBe(
    'ملفات مرفوضة: a.zvupdate: توقيع غير صالح · b.zvupdate: إصدار أقدم',
  );
});

test('a failure of the folder button shows above the card', async () => {
  install_fake_bridge({
    open_updates_dir: () => {
      throw 'تعذّر إنشاء C:\\ZORV\\Updates: Access is denied.';
    },
  });
  render(<UpdatesCard check={null} />);
  fireEvent.click(screen.getByRole('button', { name: 'فتح مجلد التحديثات' }));
  expect((await screen.findByRole('alert')).textContent).toBe('تعذّر إنشاء C:\\ZORV\\Updates: Access is denied.');
});

test.each([
  ['2025-03-05', '05/03/2025'],
  ['2024-1-5', '05/01/2024'],
  ['+2024-01-05', '05/01/2024'],
  ['02024-001-005', '05/01/2024'],
  ['2024-01-+5', '05/01/2024'],
  [' 2024-01-05\n', '05/01/2024'],
  ['\u00a02024-01-05\u3000', '05/01/2024'],
  ['0-3-1', '01/03/0000'],
  ['12345-12-31', '31/12/12345'],
  ['soon', 'soon'],
  ['2024/01/05', '2024/01/05'],
  ['2024-01', '2024-01'],
  ['-2024-01-05', '-2024-01-05'],
])('release date %j shows as %j', (released, text) => {
  expect(release_date_text(released)).toBe(text);
});
