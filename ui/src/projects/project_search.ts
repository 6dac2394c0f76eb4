import type { ProjectMeta } from '../model/records';

/** Plain, case-sensitive substring of name, client or plot; blanks alone list everything. */
export function search_projects(list: ProjectMeta[], search: string): ProjectMeta[] {
  const needle = search.trim();
  if (needle === '') return list;
  return list.filter((p) => [p.name, p.client, p.plot_no].some((text) => String(text ?? '').includes(needle)));
}
