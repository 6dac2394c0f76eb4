// The window.__ZORV__ that the tests put into the page before any page
// script runs: the program's command channel, carried over zorv-devhost's
// HTTP routes. Playwright sends this function's source into the page, so it
// uses nothing from outside its own body.
export function install_bridge({ base, token }) {
  const token_field = { 'X-Zorv-Token': token };

  // The program's bridge freezes a large argument it sends and a large reply
  // it hands over, since it keeps them to send the next as edits. Freezing
  // every one here lets a flow that changes one afterwards fail in the tests.
  function freeze_whole(value) {
    if (value === null || typeof value !== 'object' || Object.isFrozen(value)) return value;
    for (const member of Object.values(value)) freeze_whole(member);
    return Object.freeze(value);
  }

  // Each call leaves performance marks (zorv:{cmd}:send, :serialised,
  // :answered, :received, :parsed) for the benchmarks to split its time by.
  async function invoke(cmd, args) {
    // A test may hold a call back until it lets it go (see report_flows.test.mjs).
    if (window.__zorv_gate) await window.__zorv_gate(cmd, args);
    const mark = (step) => performance.mark(`zorv:${cmd}:${step}`);
    mark('send');
    const body = JSON.stringify({ cmd, args: args ?? {} });
    freeze_whole(args);
    mark('serialised');
    const response = await fetch(`${base}/zorv/invoke`, {
      method: 'POST',
      headers: { ...token_field, 'Content-Type': 'application/json' },
      body,
    });
    mark('answered');
    const text = await response.text();
    mark('received');
    if (!response.ok) throw `zorv-devhost ${response.status}: ${text}`;
    const reply = JSON.parse(text);
    mark('parsed');
    if ('err' in reply) throw reply.err;
    return freeze_whole(reply.ok);
  }

  // One event stream for the page, opened at the first listen.
  const handlers = new Map();
  let stream = null;

  function deliver(frame) {
    let name = '';
    const data = [];
    for (const line of frame.split('\n')) {
      if (line.startsWith('event: ')) name = line.slice('event: '.length);
      else if (line.startsWith('data: ')) data.push(line.slice('data: '.length));
    }
    if (!name || data.length === 0) return; // a keep-alive comment
    const payload = JSON.parse(data.join('\n'));
    for (const handler of handlers.get(name) ?? []) handler(payload);
  }

  async function open_stream() {
    const response = await fetch(`${base}/zorv/events`, { headers: token_field });
    if (!response.ok || !response.body) throw `zorv-devhost ${response.status}: no event stream`;
    const reader = response.body.pipeThrough(new TextDecoderStream()).getReader();
    void (async () => {
      let buffer = '';
      for (;;) {
        const { value, done } = await reader.read();
        if (done) return;
        buffer += value;
        for (let end = buffer.indexOf('\n\n'); end >= 0; end = buffer.indexOf('\n\n')) {
          deliver(buffer.slice(0, end));
          buffer = buffer.slice(end + 2);
        }
      }
    })();
  }

  // Resolves once the stream is open, so an event sent after that is heard.
  async function listen(event, callback) {
    stream ??= open_stream();
    await stream;
    const handler = (payload) => callback(payload);
    if (!handlers.has(event)) handlers.set(event, new Set());
    handlers.get(event).add(handler);
    return () => handlers.get(event).delete(handler);
  }

  Object.defineProperty(window, '__ZORV__', { value: Object.freeze({ invoke, listen }) });
}
