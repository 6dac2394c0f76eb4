// The floors of a project: the list in the settings and the rows of areas and
// heights in the project data, kept in step by the same rule the core applies
// when it loads a project.
import type { FloorData, ProjectInfo } from './project';

const positive = (n: unknown) => typeof n === 'number' && n > 0;

/** Floor rows with an area or a height above 0. */
export function used_floors(info: Partial<ProjectInfo> | undefined): FloorData[] {
  const rows = Array.isArray(info?.floor_data) ? info.floor_data : [];
  return rows.filter((row) => positive(row?.area) || positive(row?.height));
}

/**
 * One row per listed name, in list order, blank and repeated names included:
 * the first old row of exactly that name, else a fresh empty row. Rows of
 * names no longer listed are dropped.
 */
export function rebuild_floor_data(floors: string[], old_rows: FloorData[]): FloorData[] {
  return floors.map(
    (floor) => old_rows.find((row) => row.floor === floor) ?? { floor, area: null, height: null, note: '' },
  );
}
