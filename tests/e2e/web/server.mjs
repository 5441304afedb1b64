// A small static file server on 127.0.0.1 for page tests, with faults to
// order: files that answer 404, files that arrive slowly in pieces, and a
// server that takes every request and never answers (a captive portal, a
// dead Wi-Fi).
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
};

// serve(dir) -> { url, faults: { missing: Set, slow: Map(name -> ms),
//                  rewrite: null | (path, Buffer) -> Buffer, hang: false },
//                  requests, close() }
// Names in faults are paths without the query, such as "smoke.data";
// rewrite can change a file as served (a new build id, say).
export async function serve(dir) {
  const faults = { missing: new Set(), slow: new Map(), rewrite: null, hang: false };
  const requests = [];
  const server = createServer(async (req, res) => {
    const url = new URL(req.url, 'http://localhost');
    let path = decodeURIComponent(url.pathname).replace(/^\/+/, '');
    if (path === '' || path.endsWith('/')) path += 'index.html';
    requests.push(path);
    // Taken and left unanswered; close() ends the connection.
    if (faults.hang) return;
    const file = normalize(join(dir, path));
    if (!file.startsWith(normalize(dir) + sep) || faults.missing.has(path)) {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
      return;
    }
    let body;
    try {
      body = await readFile(file);
      if (faults.rewrite) body = Buffer.from(faults.rewrite(path, body));
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
      return;
    }
    res.writeHead(200, {
      'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
      'Content-Length': body.length,
      'Cache-Control': 'no-cache',
    });
    const slowMs = faults.slow.get(path);
    if (!slowMs) {
      res.end(body);
      return;
    }
    // Ten pieces spread over slowMs, so progress can be watched.
    const pieces = 10;
    const size = Math.ceil(body.length / pieces);
    for (let i = 0; i < pieces; i++) {
      if (res.destroyed) return;
      res.write(body.subarray(i * size, (i + 1) * size));
      await new Promise((r) => setTimeout(r, slowMs / pieces));
    }
    res.end();
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    faults,
    requests,
    close: () => new Promise((resolve) => {
      server.closeAllConnections?.();
      server.close(resolve);
    }),
  };
}
