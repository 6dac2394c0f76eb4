/*
 * Holds the script that gives the page window.__ZORV__ with invoke and listen. Invoke files a
 * promise under a call id and queues the call; a microtask then groups neighbouring calls with the
 * same arguments and posts the groups strictly one after another. The HTTP response says only that
 * the shell took the request: the result comes later as a zorv-reply event, which finds its
 * promise by the id. Large arguments and replies stay frozen in the page, so that later ones can
 * travel as edits or as the id of a kept reply, and both sides must hold the same kept values.
 */
#include "shell/bridge_script.hpp"

namespace zorv::shell {

// The call address in the script must equal app_call_uri, and kept_slots must match the shell.
// Edits are sent only when their request is at most half the kept size: against 40000 characters,
// up to 20000. Turning [a, b, c] into [a, x, b, c] skips one equal item in front and two behind,
// leaving the splice [path, 1, 0, [x]]. Status 409 repeats the group once with the whole argument;
// that request is neither edited nor referred, so a second 409 rejects the promises instead of
// looping. The raw string ends at its js delimiter, which the script may not contain.
const std::string_view bridge_script = R"js((() => {
  'use strict';
  const listeners = new Map();
  // Calls waiting for their replies, by call id, with their commands. The
  // page's own token keeps a reply meant for a page that has since been left
  // from reaching this one.
  const waiting = new Map();
  const page = crypto.randomUUID();
  let calls = 0;

  // Calls made in the same task are posted together once it ends. A call
  // whose arguments are those of the call before it (the same members,
  // holding the same values) rides in that call's request, listed under
  // "then" with its own id, so a large project is serialised and sent once
  // for the commands that all take it.
  let queued = [];

  // A large argument, and a large reply, is kept on both sides under the id
  // of the call that carried it; the next one travels as the edits that turn
  // the kept one into it. Edits are found by identity: whatever this side
  // keeps is frozen first, so the same object still means the same text.
  // An argument is kept for each of the last few shapes of argument (its
  // members' names, in order), in a numbered slot the shell keeps as well:
  // a save's argument then leaves the calculation's alone.
  const keep_from = 32768;  // characters of an argument's text
  const kept_slots = 4;     // as many as the shell has
  const kept_args = new Map();  // shape → {slot, id, value, size}, least recently used first
  const kept_replies = new Map();  // command → {id, value, size}
  const frozen = new WeakSet();

  const is_object = (value) => value !== null && typeof value === 'object';
  const same_args = (a, b) => {
    if (!is_object(a) || !is_object(b)) return false;
    const keys = Object.keys(a);
    return keys.length === Object.keys(b).length && keys.every((key) => Object.hasOwn(b, key) && a[key] === b[key]);
  };

  // Plain data: arrays and objects whose text JSON.stringify takes from
  // their own members alone.
  const is_plain = (value) => {
    const kind = Object.getPrototypeOf(value);
    if (Array.isArray(value)) return kind === Array.prototype;
    return (kind === Object.prototype || kind === null) && !Object.hasOwn(value, 'toJSON');
  };

  const freeze_node = (value) => {
    frozen.add(Object.freeze(value));
  };

  // Freezes `value` whole; false, and then it may not be kept, when it holds
  // anything but plain data.
  const freeze_whole = (value) => {
    if (!is_object(value) || frozen.has(value)) return typeof value !== 'bigint';
    if (!is_plain(value)) return false;
    if (Array.isArray(value)) {
      for (let i = 0; i < value.length; i++) if (!freeze_whole(value[i])) return false;
    } else {
      for (const key of Object.keys(value)) if (!freeze_whole(value[key])) return false;
    }
    freeze_node(value);
    return true;
  };

  // A member JSON.stringify leaves out of its object.
  const left_out = (value) => value === undefined || typeof value === 'function' || typeof value === 'symbol';

  // Appends to `edits` what turns `before` (kept, frozen) into `after` at
  // `path`: [path, value] puts a value, [path, from, cut, items] splices an
  // array. Objects are edited inside only when their keys, in order, are the
  // same, so their texts differ only inside the edited members. What of
  // `after` is not `before`'s goes to `fresh`: the objects and arrays edited
  // inside (`nodes`), and the values put or spliced in (`values`), so that
  // `after` can be frozen without walking it all.
  const find_edits = (before, after, path, edits, fresh) => {
    if (before === after) return;
    const arrays = Array.isArray(before) && Array.isArray(after);
    if (is_object(before) && is_object(after) && is_plain(after) && (arrays || !(Array.isArray(before) || Array.isArray(after)))) {
      if (arrays ? array_edits(before, after, path, edits, fresh) : object_edits(before, after, path, edits, fresh)) {
        fresh.nodes.push(after);
        return;
      }
    }
    edits.push([path.slice(), after]);
    fresh.values.push(after);
  };

  const object_edits = (before, after, path, edits, fresh) => {
    const keys = Object.keys(after);
    const kept_keys = Object.keys(before);
    if (keys.length !== kept_keys.length || keys.some((key, i) => key !== kept_keys[i])) return false;
    const count = [edits.length, fresh.nodes.length, fresh.values.length];
    for (const key of keys) {
      if (before[key] === after[key]) continue;
      if (left_out(before[key]) || left_out(after[key])) {
        [edits.length, fresh.nodes.length, fresh.values.length] = count;
        return false;
      }
      path.push(key);
      find_edits(before[key], after[key], path, edits, fresh);
      path.pop();
    }
    return true;
  };

  const array_edits = (before, after, path, edits, fresh) => {
    if (before.length === after.length) {
      for (let i = 0; i < after.length; i++) {
        if (before[i] === after[i]) continue;
        path.push(i);
        find_edits(before[i], after[i], path, edits, fresh);
        path.pop();
      }
      return true;
    }
    const shorter = Math.min(before.length, after.length);
    let first = 0;
    while (first < shorter && before[first] === after[first]) first++;
    let last = 0;
    while (last < shorter - first && before[before.length - 1 - last] === after[after.length - 1 - last]) last++;
    const items = after.slice(first, after.length - last);
    edits.push([path.slice(), first, before.length - first - last, items]);
    for (const item of items) fresh.values.push(item);
    return true;
  };

  // Freezes what edits found new in an argument whose kept form is frozen;
  // false when some of it is not plain data.
  const freeze_fresh = ({ nodes, values }) => {
    for (const value of values) if (!freeze_whole(value)) return false;
    for (const node of nodes) freeze_node(node);
    return true;
  };

  // `root` (kept, frozen) with `edits` applied, sharing whatever they leave
  // alone; the copies made on the way are edited in place, then frozen with
  // the edits' values, so the result is frozen whole.
  const with_edits = (root, edits) => {
    const copies = new Set();
    const own = (node) => {
      if (copies.has(node)) return node;
      const copy = Array.isArray(node) ? node.slice() : { ...node };
      copies.add(copy);
      return copy;
    };
    const edit = (node, path, depth, change) => {
      if (depth === path.length) {
        if (change.length === 1) return change[0];
        const [from, cut, items] = change;
        const spliced = node.slice(0, from).concat(items, node.slice(from + cut));
        copies.add(spliced);
        return spliced;
      }
      const step = path[depth];
      const copy = own(node);
      const value = edit(node[step], path, depth + 1, change);
      Object.defineProperty(copy, step, { value, writable: true, enumerable: true, configurable: true });
      return copy;
    };
    const result = edits.reduce((node, [path, ...change]) => edit(node, path, 0, change), root);
    freeze_fresh({ nodes: copies, values: edits.map(([, ...change]) => (change.length === 1 ? change[0] : change[2])) });
    return result;
  };

  const shape_of = (args) => (is_object(args) && !Array.isArray(args) ? Object.keys(args).join('\u0000') : null);

  // The slot for an argument of a shape not kept: a free one, else that of
  // the shape used longest ago.
  const free_slot = () => {
    const used = new Set([...kept_args.values()].map(({ slot }) => slot));
    for (let slot = 0; slot < kept_slots; slot++) if (!used.has(slot)) return slot;
    return kept_args.values().next().value.slot;
  };

  // A call may ask for its large reply to be kept on both sides (a project
  // loaded, which the page sends back in its next calls). A member of a later
  // argument that is a reply kept on both sides then travels as the reply's
  // call id, under "replies". Answers the argument with those members left
  // out, their ids, and about how long the texts left out are.
  const refer_to_replies = (args) => {
    const kept = new Map();
    for (const reply of kept_replies.values()) if (is_object(reply.value.ok)) kept.set(reply.value.ok, reply);
    if (kept.size === 0 || !is_object(args) || Array.isArray(args)) return { args, size: 0 };
    const replies = {};
    let size = 0;
    const own = Object.entries(args).filter(([key, value]) => {
      const reply = kept.get(value);
      if (!reply) return true;
      replies[key] = reply.id;
      size += reply.size;
      return false;
    });
    return size === 0 ? { args, size } : { args: Object.fromEntries(own), replies, size };
  };

  // The request's text for a call and those sent along with it: the
  // argument with its members that are kept replies as their ids when it has
  // any, else the edits to the kept argument of its shape when they are worth
  // it, else the argument whole. `whole` sends it all, when the shell no
  // longer held what the first try named.
  const request_text = ([first, ...along], whole) => {
    const held = (cmd) => kept_replies.get(cmd)?.id;
    const message = { cmd: first.cmd, held: held(first.cmd) };
    if (first.keep_reply) message.keep_reply = true;
    if (along.length > 0) message.then = along.map(({ cmd, call }) => ({ cmd, call, held: held(cmd) }));
    const shape = shape_of(first.args);
    const kept = kept_args.get(shape);
    // A kept reply named costs nothing to find or to send; edits, against an
    // argument kept before the reply came, could be the project whole.
    const { args, replies, size: left_out_size } = whole ? { args: first.args, size: 0 } : refer_to_replies(first.args);
    const referred = replies !== undefined;
    if (!whole && kept && !referred) {
      const edits = [];
      const fresh = { nodes: [], values: [] };
      find_edits(kept.value, first.args, [], edits, fresh);
      if (edits.length === 0 || edits[0][0].length > 0) {
        const body = JSON.stringify({ ...message, on: kept.id, edits });
        if (body.length <= kept.size / 2) return { body, edited: true, fresh, shape, slot: kept.slot, size: kept.size };
      }
    }
    const body = JSON.stringify({ ...message, args, replies });
    const size = body.length + left_out_size;
    if (size < keep_from || shape === null) return { body, edited: false, referred };
    const slot = kept?.slot ?? free_slot();
    return { body: `${body.slice(0, -1)},"keep":${slot}}`, edited: false, referred, shape, slot, size };
  };

  // The shell holds `args` in `slot` now, under the call's id. After edits
  // only what they found new needs freezing.
  const remember = ({ edited, fresh, shape, slot, size }, { call, args }) => {
    for (const [other, kept] of kept_args) if (kept.slot === slot) kept_args.delete(other);
    kept_args.delete(shape);
    if (edited ? freeze_fresh(fresh) : freeze_whole(args)) kept_args.set(shape, { slot, id: call, value: args, size });
  };

  // Posts a call and those sent along with it; the replies come back as the
  // event zorv-reply. Resolves once the shell has taken the request, so the
  // next goes after it and edits always meet the argument they were made
  // against. When the shell no longer holds that argument, the calls go
  // again whole.
  const post = async (group, whole = false) => {
    const [first] = group;
    const fail = (error) => {
      for (const { call } of group) {
        const pending = waiting.get(call);
        if (waiting.delete(call)) pending.reject(error);
      }
    };
    let request;
    try {
      request = request_text(group, whole);
    } catch (error) {
      return fail(error);
    }
    let response;
    try {
      response = await fetch('zorv://app/__zorv__/invoke', { method: 'POST', headers: { 'Zorv-Call': first.call }, body: request.body });
    } catch (error) {
      return fail(error);
    }
    if (response.status === 409 && (request.edited || request.referred)) return post(group, true);
    if (!response.ok) return fail(new Error(`the call ${first.cmd} was refused (${response.status})`));
    if (request.slot !== undefined) remember(request, first);
  };

  let posting = Promise.resolve();
  const post_queued = () => {
    const calls_made = queued;
    queued = [];
    const groups = [];
    for (const next of calls_made) {
      const last = groups.at(-1);
      // Only the first call of a request may ask for its reply to be kept.
      if (last && !next.keep_reply && same_args(last[0].args, next.args)) last.push(next);
      else groups.push([next]);
    }
    // A fault after a post was taken must not stop the ones behind it.
    for (const group of groups) posting = posting.then(() => post(group)).catch(() => {});
  };

  // `options.keep_reply` asks for a large reply to be kept (see refer_to_replies).
  const invoke = (cmd, args = {}, options = {}) =>
    new Promise((resolve, reject) => {
      const call = `${page}:${++calls}`;
      waiting.set(call, { cmd, resolve, reject });
      if (queued.length === 0) queueMicrotask(post_queued);
      queued.push({ cmd, args, call, keep_reply: options?.keep_reply === true });
    });

  // A reply's text is the reply ({"ok": value} or {"err": text}), or, when
  // `base` names a reply this page keeps, the edits that turn that one into
  // it. `keep` asks for it to be kept for the next.
  window.addEventListener('zorv-reply', ({ detail: { call, reply, base, keep } }) => {
    const pending = waiting.get(call);
    if (!pending) return;
    waiting.delete(call);
    try {
      let answer;
      let size = reply.length;  // of its text, about: the shell sends it in ASCII
      if (base) {
        const kept = kept_replies.get(pending.cmd);
        if (kept?.id !== base) throw new Error(`the reply to ${pending.cmd} came as edits to one this page does not hold`);
        answer = with_edits(kept.value, JSON.parse(reply));
        size = kept.size;
      } else {
        answer = JSON.parse(reply);
      }
      if (keep && (base || freeze_whole(answer))) kept_replies.set(pending.cmd, { id: call, value: answer, size });
      if ('err' in answer) pending.reject(answer.err);
      else pending.resolve(answer.ok);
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
