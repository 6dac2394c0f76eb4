import { renderHook, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { load_support_contacts, useSupportContacts } from './support_contacts';

function serve(status: number, body: string) {
  vi.stubGlobal('fetch', vi.fn(async () => new Response(body, { status })));
}

afterEach(() => vi.unstubAllGlobals());

describe('support contacts', () => {
  it.each([
    ['a build without the file', 404, '', null],
    ['a build with neither value', 200, '{"phone":"","email":""}', null],
    ['a damaged file', 200, '{"phone":', null],
    ['only a telephone', 200, '{"phone":" +965 2222 3333 ","email":""}', { phone: '+965 2222 3333', email: '' }],
    ['both', 200, '{"phone":"1","email":"help@zorv.test"}', { phone: '1', email: 'help@zorv.test' }],
  ])('%s', async (_name, status, body, expected) => {
    serve(status, body);
    expect(await load_support_contacts()).toEqual(expected);
  });

  it('are asked for once and handed to the form', async () => {
    serve(200, '{"phone":"","email":"help@zorv.test"}');
    const { result } = renderHook(() => useSupportContacts());
    expect(result.current).toBeNull();
    await waitFor(() => expect(result.current).toEqual({ phone: '', email: 'help@zorv.test' }));
    expect(fetch).toHaveBeenCalledTimes(1);
  });
});
