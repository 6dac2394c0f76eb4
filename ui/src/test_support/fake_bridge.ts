// A stand-in for the object the shell injects, answering from a table.
import { vi } from 'vitest';
import type { InvokeOptions, ZorvBridge } from '../native/channel';

export type Answer = (args: Record<string, unknown>) => unknown;

export interface FakeBridge {
  /** Each call, with the options it was given if any. */
  calls: { cmd: string; args: Record<string, unknown>; options?: InvokeOptions }[];
  /** Delivers an event to the page's listeners. */
  emit: (event: string) => void;
  unlistened: string[];
  sent: (cmd: string) => Record<string, unknown>[];
}

/**
 * Installs window.__ZORV__. An answer that throws rejects with the thrown value,
 * as the core rejects with its text; a command without an answer is refused.
 */
export function install_fake_bridge(answers: Record<string, Answer>): FakeBridge {
  const calls: FakeBridge['calls'] = [];
  const listeners = new Map<string, Set<(payload: unknown) => void>>();
  const unlistened: string[] = [];
  const bridge: ZorvBridge = {
    invoke: vi.fn(async (cmd: string, args: Record<string, unknown>, options?: InvokeOptions) => {
      calls.push(options ? { cmd, args, options } : { cmd, args });
      const answer = answers[cmd];
      if (!answer) throw `Command ${cmd} not found`;
      return answer(args);
    }),
    listen: vi.fn(async (event: string, callback: (payload: unknown) => void) => {
      const set = listeners.get(event) ?? new Set();
      set.add(callback);
      listeners.set(event, set);
      return () => {
        set.delete(callback);
        unlistened.push(event);
      };
    }),
  };
  window.__ZORV__ = bridge;
  return {
    calls,
    unlistened,
    emit: (event) => listeners.get(event)?.forEach((callback) => callback(null)),
    sent: (cmd) => calls.filter((c) => c.cmd === cmd).map((c) => c.args),
  };
}
