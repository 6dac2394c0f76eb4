/** A mark on the page's timeline, read by the benchmarks and the real window's report test. */
export const mark = (name: string) => performance.mark?.(`zorv:${name}`);
