#include "shell/bridge_script.hpp"

namespace zorv::shell {

const std::string_view bridge_script = R"js((() => {
  'use strict';
  const channel = window.webkit.messageHandlers.zorv;
  const listeners = new Map();

  const invoke = (cmd, args = {}) =>
    channel.postMessage(JSON.stringify({ cmd, args })).then((text) => {
      const reply = JSON.parse(text);
      if ('err' in reply) throw reply.err;
      return reply.ok;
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
