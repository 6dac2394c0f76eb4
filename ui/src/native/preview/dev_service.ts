// The local development service that stands in for the core's calculation,
// review and CAD import while the page runs in a plain browser.
import type { Project } from '../../model/project';
import type { CalcResult, Review } from '../../model/results';
import type { ImportInput, ImportRun } from '../../model/records';
import { PREVIEW_TEXT } from './messages';
import { store_new_project } from './projects';

const DEV_SERVICE = 'http://127.0.0.1:5181';

/** The answer, or null when the service cannot be reached. */
async function request(path: string, body?: unknown): Promise<Response | null> {
  const init: RequestInit =
    body === undefined
      ? { method: 'GET' }
      : { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body) };
  try {
    return await fetch(DEV_SERVICE + path, init);
  } catch {
    return null;
  }
}

async function body_of(response: Response): Promise<{ text: string; json: unknown }> {
  const text = await response.text().catch(() => '');
  try {
    return { text, json: JSON.parse(text) };
  } catch {
    return { text, json: undefined };
  }
}

export async function preview_calculate(project: Project): Promise<CalcResult | null> {
  const response = await request('/calculate', project);
  if (!response) return null;
  if (response.ok) return (await response.json()) as CalcResult;
  const { json } = await body_of(response);
  if (typeof json === 'string') throw json;
  return null;
}

export async function preview_review(project: Project): Promise<Review | null> {
  const response = await request('/review', project);
  if (!response?.ok) return null;
  try {
    return (await response.json()) as Review;
  } catch {
    return null;
  }
}

async function preview_post<T>(path: string, body: unknown): Promise<T> {
  const response = await request(path, body);
  if (!response) throw PREVIEW_TEXT.dev_service_needed;
  if (response.ok) return (await response.json()) as T;
  const { text, json } = await body_of(response);
  if (json === undefined) throw text;
  throw typeof json === 'string' ? json : JSON.stringify(json);
}

export const preview_import_run = (project: Project, input: ImportInput) =>
  preview_post<ImportRun>('/import_run', { project, input });

export const preview_import_apply = (project: Project, input: ImportInput) =>
  preview_post<Project>('/import_apply', { project, input });

export async function preview_example_available(): Promise<boolean> {
  const response = await request('/example');
  return response?.ok ?? false;
}

export async function preview_load_example(): Promise<number> {
  const response = await fetch(DEV_SERVICE + '/example');
  if (!response.ok) throw (await body_of(response)).text;
  return store_new_project((await response.json()) as Project);
}
