#include "shell/bridge_script.hpp"

namespace zorv::shell {

const std::string_view bridge_script = R"js((() => {
  'use strict';
  const listeners = new Map();
  // Calls waiting for their replies, by call id. The page's own token keeps
  // a reply meant for a page that has since been left from reaching this one.
  const waiting = new Map();
  const page = crypto.randomUUID();
  let calls = 0;

  // Calls made in the same task are posted together once it ends. A call
  // whose arguments are those of the call before it (the same members,
  // holding the same values) rides in that call's request, listed under
  // "then" with its own id, so a large project is serialised and sent once
  // for the commands that all take it.
  let queued = [];

  const is_object = (value) => value !== null && typeof value === 'object';
  const same_args = (a, b) => {
    if (!is_object(a) || !is_object(b)) return false;
    const keys = Object.keys(a);
    return keys.length === Object.keys(b).length && keys.every((key) => Object.hasOwn(b, key) && a[key] === b[key]);
  };

  // Posts a call and those sent along with it; the replies come back as the
  // event zorv-reply.
  const post = ([first, ...along]) => {
    const fail = (error) => {
      for (const { call } of [first, ...along]) {
        const pending = waiting.get(call);
        if (waiting.delete(call)) pending.reject(error);
      }
    };
    let body;
    try {
      const message = { cmd: first.cmd, args: first.args };
      if (along.length > 0) message.then = along.map(({ cmd, call }) => ({ cmd, call }));
      body = JSON.stringify(message);
    } catch (error) {
      return fail(error);
    }
    fetch('zorv://app/__zorv__/invoke', { method: 'POST', headers: { 'Zorv-Call': first.call }, body })
      .then((response) => {
        if (!response.ok) throw new Error(`the call ${first.cmd} was refused (${response.status})`);
      })
      .catch(fail);
  };

  const post_queued = () => {
    const calls_made = queued;
    queued = [];
    let together = [];
    for (const next of calls_made) {
      if (together.length > 0 && !same_args(together[0].args, next.args)) {
        post(together);
        together = [];
      }
      together.push(next);
    }
    post(together);
  };

  const invoke = (cmd, args = {}) =>
    new Promise((resolve, reject) => {
      const call = `${page}:${++calls}`;
      waiting.set(call, { resolve, reject });
      if (queued.length === 0) queueMicrotask(post_queued);
      queued.push({ cmd, args, call });
    });

  window.addEventListener('zorv-reply', ({ detail }) => {
    const pending = waiting.get(detail.call);
    if (!pending) return;
    waiting.delete(detail.call);
    try {
      const reply = JSON.parse(detail.reply);
      if ('err' in reply) pending.reject(reply.err);
      else pending.resolve(reply.ok);
    } catch (error) {
      pending.reject(error);
    }
  });

  const listen = (event, callback) => {
    if (!listeners.has(event)) listeners.set(event, new Set());
    const entry = { callback };
    listeners.get(event).add(entry);
    return Promise.resolve(() => { listeners.get(event).delete(entry); });
  };

  window.addEventListener('zorv-event', ({ detail }) => {
    const subscribed = listeners.get(detail.event) ?? new Set();
    for (const entry of subscribed) {
      // Each on its own, so one that throws does not stop the others; one
      // unsubscribed meanwhile hears nothing more.
      queueMicrotask(() => subscribed.has(entry) && entry.callback(detail.payload));
    }
  });

  Object.defineProperty(window, '__ZORV__', { value: Object.freeze({ invoke, listen }) });
})();
)js";

}  // namespace zorv::shell
