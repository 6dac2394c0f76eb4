import { act, renderHook } from '@testing-library/react';
import { expect, test, vi } from 'vitest';
import { calc_fixture, project_fixture } from '../test_support/calc_fixture';
import { install_fake_bridge } from '../test_support/fake_bridge';
import { WAIT_FOR_RESULTS, useExportFlows } from './use_export_flows';

function setup(results_for: 'current' | 'none') {
  let finish: (error?: string) => void = () => {};
  const bridge = install_fake_bridge({
    pick_pdf_path: () => '/tmp/r.pdf',
    print_pdf: () => new Promise((resolve, reject) => (finish = (error) => (error ? reject(error) : resolve(null)))),
  });
  const project = project_fixture();
  const results = calc_fixture();
  const show_error = vi.fn();
  const hook = renderHook(() =>
    useExportFlows({
      project: () => project,
      results_of: (content) => (results_for === 'current' && content === project ? results : null),
      show_error,
    }),
  );
  return { bridge, hook, show_error, finish: (error?: string) => finish(error) };
}

test('no results of the content being printed: the wait text after the dialog, and no report', async () => {
  const { bridge, hook, show_error } = setup('none');
  await act(() => hook.result.current.run_pdf());
  expect(bridge.calls.map((c) => c.cmd)).toEqual(['pick_pdf_path']);
  expect(show_error).toHaveBeenCalledWith(WAIT_FOR_RESULTS);
  expect(hook.result.current.job).toBeNull();
});

test('an outcome that arrives after the root went away is dropped', async () => {
  const { bridge, hook, show_error, finish } = setup('current');
  await act(() => hook.result.current.run_pdf());
  const job = hook.result.current.job!;
  expect(job.path).toBe('/tmp/r.pdf');
  const printing = hook.result.current.report_ready(job);
  await vi.waitFor(() => expect(bridge.sent('print_pdf')).toEqual([{ path: '/tmp/r.pdf' }]));
  hook.unmount();
  finish('انتهت مهلة إنشاء PDF');
  await printing;
  expect(show_error).not.toHaveBeenCalled();
});
