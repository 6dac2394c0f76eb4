import { useLayoutEffect, useRef, useState } from 'react';

type Actions = Record<string, (...args: never[]) => void>;

/**
 * Functions that keep their identity across renders while always calling the
 * latest given ones, so memoised children redraw only when their data changes.
 */
export function useStableActions<T extends Actions>(actions: T): T {
  const latest = useRef(actions);
  useLayoutEffect(() => {
    latest.current = actions;
  });
  const [stable] = useState(
    () =>
      Object.fromEntries(
        Object.keys(actions).map((key) => [key, (...args: never[]) => latest.current[key](...args)]),
      ) as T,
  );
  return stable;
}
