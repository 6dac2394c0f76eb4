import { act, renderHook } from '@testing-library/react';
import { expect, test, vi } from 'vitest';
import type { Project } from '../model/project';
import { install_fake_bridge } from '../test_support/fake_bridge';
import { CALC_DELAY_MS, useLiveCalculation } from './use_live_calculation';

const version = (n: number) => ({ info: { name: `v${n}` }, settings: {} }) as unknown as Project;

/** calculate and review answer only when the test says so, in any order. */
function deferred_core() {
  const pending: { cmd: string; name: string; settle: (v: unknown) => void; fail: (e: unknown) => void }[] = [];
  const later = (cmd: string) => (args: Record<string, unknown>) =>
    new Promise((settle, fail) => pending.push({ cmd, name: (args.project as Project).info.name, settle, fail }));
  const bridge = install_fake_bridge({ calculate: later('calculate'), review: later('review') });
  const find = (cmd: string, name: string) => pending.find((p) => p.cmd === cmd && p.name === name)!;
  return { bridge, find };
}

async function wait(ms: number) {
  await act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
  });
}

test('a burst of changes is sent once, 200 ms after the last', async () => {
  vi.useFakeTimers();
  const { bridge } = deferred_core();
  const { rerender } = renderHook(({ p }) => useLiveCalculation(p, () => {}), { initialProps: { p: version(1) } });
  await wait(150);
  rerender({ p: version(2) });
  await wait(150);
  rerender({ p: version(3) });
  await wait(CALC_DELAY_MS - 1);
  expect(bridge.calls).toEqual([]);
  await wait(1);
  expect(bridge.calls.map((c) => [c.cmd, (c.args.project as Project).info.name])).toEqual([
    ['calculate', 'v3'],
    ['review', 'v3'],
  ]);
});

test('an answer for older content is dropped, even when it arrives last', async () => {
  vi.useFakeTimers();
  const { find } = deferred_core();
  const { result, rerender } = renderHook(({ p }) => useLiveCalculation(p, () => {}), {
    initialProps: { p: version(1) },
  });
  await wait(CALC_DELAY_MS);
  rerender({ p: version(2) });
  await wait(CALC_DELAY_MS);
  await act(async () => find('calculate', 'v2').settle({ tag: 'new' }));
  await act(async () => find('calculate', 'v1').settle({ tag: 'old' }));
  await act(async () => find('review', 'v1').settle({ errors: 9 }));
  expect(result.current.results).toEqual({ tag: 'new' });
  expect(result.current.review).toBeNull();
});

test('a calculation failure goes to the error bar and keeps the earlier results; a review failure clears the review', async () => {
  vi.useFakeTimers();
  const { find } = deferred_core();
  const show_error = vi.fn();
  const { result, rerender } = renderHook(({ p }) => useLiveCalculation(p, show_error), {
    initialProps: { p: version(1) },
  });
  await wait(CALC_DELAY_MS);
  await act(async () => {
    find('calculate', 'v1').settle({ tag: 'first' });
    find('review', 'v1').settle({ errors: 0 });
  });
  rerender({ p: version(2) });
  await wait(CALC_DELAY_MS);
  await act(async () => {
    find('calculate', 'v2').fail('invalid args `project` for command `calculate`: …');
    find('review', 'v2').fail('boom');
  });
  expect(show_error).toHaveBeenCalledWith('invalid args `project` for command `calculate`: …');
  expect(result.current.results).toEqual({ tag: 'first' });
  expect(result.current.review).toBeNull();
});

test('closing the project clears results and drops answers still under way', async () => {
  vi.useFakeTimers();
  const { find } = deferred_core();
  const { result, rerender } = renderHook(({ p }) => useLiveCalculation(p, () => {}), {
    initialProps: { p: version(1) as Project | null },
  });
  await wait(CALC_DELAY_MS);
  rerender({ p: null });
  await act(async () => find('calculate', 'v1').settle({ tag: 'late' }));
  expect(result.current.results).toBeNull();
});

test('results count for the content they were computed for only: an edit or a running calculation leaves none', async () => {
  vi.useFakeTimers();
  const { find } = deferred_core();
  const v1 = version(1);
  const v2 = version(2);
  const { result, rerender } = renderHook(({ p }) => useLiveCalculation(p, () => {}), { initialProps: { p: v1 } });
  await wait(CALC_DELAY_MS);
  await act(async () => find('calculate', 'v1').settle({ tag: 'one' }));
  expect(result.current.results_of(v1)).toEqual({ tag: 'one' });

  rerender({ p: v2 }); // an edit: still within the 200 ms
  expect(result.current.results).toEqual({ tag: 'one' });
  expect(result.current.results_of(v2)).toBeNull();
  await wait(CALC_DELAY_MS); // sent, not answered yet
  expect(result.current.results_of(v2)).toBeNull();
  await act(async () => find('calculate', 'v2').settle({ tag: 'two' }));
  expect(result.current.results_of(v2)).toEqual({ tag: 'two' });
  expect(result.current.results_of(v1)).toBeNull();
});
