// The one road to the core: the object the shell (or the test host) injects
// before any page script. Its absence means the page runs as a browser preview.

export type Unlisten = () => void;

export interface InvokeOptions {
  /**
   * The reply is likely to come back in a later call's argument (a project
   * loaded): the program keeps it, so that call need not carry it.
   */
  keep_reply?: boolean;
}

export interface ZorvBridge {
  /** Resolves with the command's JSON value; rejects with its error text. */
  invoke(cmd: string, args: Record<string, unknown>, options?: InvokeOptions): Promise<unknown>;
  listen(event: string, callback: (payload: unknown) => void): Promise<Unlisten>;
}

declare global {
  interface Window {
    __ZORV__?: ZorvBridge;
  }
}

export const NATIVE_ONLY = 'يعمل داخل البرنامج فقط.';

function bridge(): ZorvBridge | undefined {
  return typeof window === 'undefined' ? undefined : window.__ZORV__;
}

export function is_native(): boolean {
  return bridge() != null;
}

export function invoke_command<T>(cmd: string, args: Record<string, unknown> = {}, options?: InvokeOptions): Promise<T> {
  const native = bridge();
  if (!native) return Promise.reject(NATIVE_ONLY);
  return native.invoke(cmd, args, options) as Promise<T>;
}

/** Events come only from the program; in the preview nothing is ever delivered. */
export function listen(event: string, callback: (payload: unknown) => void): Promise<Unlisten> {
  const native = bridge();
  if (!native) return Promise.resolve(() => {});
  return native.listen(event, callback);
}
