import type { Project, UnitPrice } from '../model/project';

/**
 * The project with one unit price set: every pair of the key goes, and a
 * number comes back as the last pair; null only removes. `pricing` keeps
 * nothing but the new list.
 */
export function with_unit_price(project: Project, key: string, value: number | null): Project {
  const unit_prices: UnitPrice[] = (project.pricing?.unit_prices ?? []).filter(([k]) => k !== key);
  if (value !== null) unit_prices.push([key, value]);
  return { ...project, pricing: { unit_prices } };
}
