import { useLayoutEffect, useMemo, useRef } from 'react';
import { keep_equal } from './keep_equal';

/**
 * `value` with every part equal to the last result's taken from that result,
 * so memoised views of the parts that did not change skip their render.
 */
export function useKeptEqual<T>(value: T): T {
  const last = useRef(value);
  const kept = useMemo(() => keep_equal(last.current, value), [value]);
  useLayoutEffect(() => {
    last.current = kept;
  });
  return kept;
}
