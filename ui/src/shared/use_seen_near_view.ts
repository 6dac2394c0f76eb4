// Whether an element has come near the view at least once. A screen of many
// large parts (an import's two hundred tables) draws each part's body only
// then: drawing them all at once took seconds of style and layout, for parts
// the user may never scroll to.
import { useEffect, useState, type RefObject } from 'react';
import { scrolling_parent } from './scrolling_parent';

/** How far outside the view a part is drawn ahead of being scrolled to. */
const AHEAD = '800px';

/** `seen_at_once` counts the element as seen from the start (the first parts of a screen). */
export function useSeenNearView(element: RefObject<HTMLElement | null>, seen_at_once = false): boolean {
  // Without IntersectionObserver (as in tests) everything counts as seen.
  const [seen, set_seen] = useState(() => seen_at_once || typeof IntersectionObserver === 'undefined');

  useEffect(() => {
    const target = element.current;
    if (seen || !target) return;
    // The margin ahead applies to the observer's root only: the element that
    // scrolls, not the window, which would cut the view to that element's box.
    const observer = new IntersectionObserver(
      (entries) => {
        if (entries.some((entry) => entry.isIntersecting)) set_seen(true);
      },
      { root: scrolling_parent(target), rootMargin: `${AHEAD} 0px` },
    );
    observer.observe(target);
    return () => observer.disconnect();
  }, [element, seen]);

  return seen;
}
