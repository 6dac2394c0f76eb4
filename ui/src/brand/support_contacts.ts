import { useEffect, useState } from 'react';

/** The support desk's telephone and e-mail; either may be empty. */
export interface SupportContacts {
  phone: string;
  email: string;
}

// Fixed when the program is built and served beside the page; a build (or a
// development server) without them has no such file, and shows no contact.
const SUPPORT_FILE = '/support.json';

function text_of(value: unknown): string {
  return typeof value === 'string' ? value.trim() : '';
}

export async function load_support_contacts(): Promise<SupportContacts | null> {
  try {
    const response = await fetch(SUPPORT_FILE);
    if (!response.ok) return null;
    const data: unknown = await response.json();
    if (typeof data !== 'object' || data === null) return null;
    const record = data as Record<string, unknown>;
    const contacts = { phone: text_of(record.phone), email: text_of(record.email) };
    return contacts.phone || contacts.email ? contacts : null;
  } catch {
    return null;
  }
}

/** The contacts once loaded; null while loading and when the build has none. */
export function useSupportContacts(): SupportContacts | null {
  const [contacts, set_contacts] = useState<SupportContacts | null>(null);
  useEffect(() => {
    let live = true;
    void load_support_contacts().then((loaded) => {
      if (live) set_contacts(loaded);
    });
    return () => {
      live = false;
    };
  }, []);
  return contacts;
}
