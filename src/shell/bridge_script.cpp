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

  // The call's text goes as the body of a request to the call address; its
  // reply comes back as the event zorv-reply.
  const invoke = (cmd, args = {}) =>
    new Promise((resolve, reject) => {
      const call = `${page}:${++calls}`;
      waiting.set(call, { resolve, reject });
      fetch('zorv://app/__zorv__/invoke', {
        method: 'POST',
        headers: { 'Zorv-Call': call },
        body: JSON.stringify({ cmd, args }),
      })
        .then((response) => {
          if (!response.ok) throw new Error(`the call ${cmd} was refused (${response.status})`);
        })
        .catch((error) => waiting.delete(call) && reject(error));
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
