import { useState } from 'react';
import { error_text } from '../native/error_text';

/** A form's busy flag and its one error text around a command. */
export function useFormAction() {
  const [busy, set_busy] = useState(false);
  const [error, set_error] = useState('');

  async function run(action: () => Promise<void>) {
    set_busy(true);
    try {
      await action();
    } catch (e) {
      set_error(error_text(e));
    } finally {
      set_busy(false);
    }
  }

  return { busy, error, set_error, run };
}
