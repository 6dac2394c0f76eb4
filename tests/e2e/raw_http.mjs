// Requests written byte for byte, for the checks that a browser or fetch
// would not let a test make (another Host, an oversized head).
import net from 'node:net';

/** Sends `text` to 127.0.0.1:port and resolves with the status and the whole answer. */
export function raw_request(port, text) {
  return new Promise((resolve, reject) => {
    const socket = net.connect(port, '127.0.0.1');
    let answer = '';
    socket.setEncoding('utf8');
    socket.on('data', (chunk) => (answer += chunk));
    // The server may answer and close before it has read everything sent.
    socket.on('error', (error) => (answer ? undefined : reject(error)));
    socket.on('close', () => resolve({ status: Number(answer.split(' ', 2)[1]), answer }));
    socket.end(text);
  });
}

/** A request with the given lines after the request line, and a body. */
export function http_text(request_line, fields, body = '') {
  const length = body ? [`Content-Length: ${Buffer.byteLength(body)}`] : [];
  return [request_line, ...fields, ...length, '', body].join('\r\n');
}
