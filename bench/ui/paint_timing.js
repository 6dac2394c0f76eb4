// Page-side timing of the grid benchmarks, shared by the headless chromium
// benchmark (grid_bench.mjs) and the real window's (window_bench.py): each
// runs this text in the page, which leaves window.__paint_timing.
// A call to the core leaves performance marks zorv:{cmd}:send, :serialised,
// :answered, :received and :parsed (the test bridge in chromium, the
// benchmark's own wrapping of the channel in the real window).
(() => {
  // The time the frame painted after now is done: the animation frame
  // callback runs before the paint; a message posted from it arrives after.
  const after_paint = () =>
    new Promise((resolve) =>
      requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => resolve(performance.now());
        channel.port2.postMessage(0);
      }),
    );

  /** Clicks `target` and times it until `selector` matches (or stops matching) and is painted. */
  async function click_to_paint(target, selector, present = true) {
    const element = document.querySelector(target);
    const start = performance.now();
    element.click();
    while ((document.querySelector(selector) !== null) !== present) await new Promise(requestAnimationFrame);
    return (await after_paint()) - start;
  }

  /**
   * Waits for the text of `cell` to change (the recalculation's new results
   * drawn), then splits the time from the calculation's call to the paint by
   * the call's marks; null when nothing changes within `wait_ms`.
   */
  async function next_results(cell, wait_ms = 10_000) {
    const before = cell.textContent;
    const changed = await new Promise((resolve) => {
      const give_up = setTimeout(() => resolve(false), wait_ms);
      const watch = new MutationObserver(() => {
        if (cell.textContent === before) return;
        watch.disconnect();
        clearTimeout(give_up);
        resolve(true);
      });
      watch.observe(cell, { childList: true, characterData: true, subtree: true });
    });
    if (!changed) return null;
    const painted = await after_paint();
    const at = (step) => performance.getEntriesByName(`zorv:calculate:${step}`).at(-1).startTime;
    return {
      serialise: at('serialised') - at('send'),
      channel_and_core: at('answered') - at('serialised'),
      receive: at('received') - at('answered'),
      parse: at('parsed') - at('received'),
      draw: painted - at('parsed'),
      total: painted - at('send'),
    };
  }

  window.__paint_timing = { after_paint, click_to_paint, next_results };
})();
