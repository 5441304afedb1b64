#!/usr/bin/env node
// Serves a staged web build (a folder) over HTTP, as a plain static host would: gzip for the files that
// shrink (JS, wasm, HTML, JSON; the data file too, for its fonts and texts), "no-cache" so that a new build
// shows at once. Node's own modules only.
//
//   node tools/web/serve.mjs DIR [--host 127.0.0.1] [--port 8000]
//
// Prints "Serving DIR on http://HOST:PORT/" when it listens. Port 0 picks a free port.
import { createServer } from 'node:http';
import { readdir, readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
  '.wav': 'audio/wav',
  '.otf': 'font/otf',
};
// PNG is compressed already.
const COMPRESSED = new Set(['.html', '.js', '.wasm', '.data', '.json', '.webmanifest', '.txt', '.wav', '.otf']);

// startServer(dir, { host, port, onResponse }) -> { url, close() }. Compressed copies are kept until the file
// changes. onResponse({ path, status, bytes }) hears of every answer: bytes is the body as sent.
export async function startServer(dir, { host = '127.0.0.1', port = 0, onResponse = null } = {}) {
  const root = resolve(dir);
  const gzipped = new Map(); // path -> { mtimeMs, size, body }
  const server = createServer(async (req, res) => {
    try {
      if (req.method !== 'GET' && req.method !== 'HEAD') {
        res.writeHead(405, { Allow: 'GET, HEAD' }).end();
        return;
      }
      let path = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
      if (path.endsWith('/')) path += 'index.html';
      const file = normalize(join(root, path));
      if (!file.startsWith(root + sep)) {
        res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
        return;
      }
      let info;
      try {
        info = await stat(file);
      } catch {
        info = null;
      }
      if (!info || !info.isFile()) {
        res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
        return;
      }
      const ext = extname(file);
      const headers = {
        'Content-Type': TYPES[ext] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        'X-Content-Type-Options': 'nosniff',
      };
      let body;
      if (COMPRESSED.has(ext) && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
        let entry = gzipped.get(file);
        if (!entry || entry.mtimeMs !== info.mtimeMs || entry.size !== info.size) {
          entry = { mtimeMs: info.mtimeMs, size: info.size, body: gzipSync(await readFile(file), { level: 9 }) };
          gzipped.set(file, entry);
        }
        body = entry.body;
        headers['Content-Encoding'] = 'gzip';
        headers.Vary = 'Accept-Encoding';
      } else {
        body = await readFile(file);
      }
      headers['Content-Length'] = body.length;
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
      onResponse?.({ path, status: 200, bytes: req.method === 'HEAD' ? 0 : body.length });
    } catch (err) {
      if (!res.headersSent) res.writeHead(500, { 'Content-Type': 'text/plain' });
      res.end(String(err));
    }
  });
  // The build's own files are compressed before the first visit, so that it does not wait for them.
  for (const name of await readdir(root)) {
    const file = join(root, name);
    const info = await stat(file);
    if (info.isFile() && COMPRESSED.has(extname(name))) {
      gzipped.set(file, { mtimeMs: info.mtimeMs, size: info.size, body: gzipSync(await readFile(file), { level: 9 }) });
    }
  }
  await new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, host, ok);
  });
  const address = server.address();
  const shownHost = address.family === 'IPv6' ? `[${address.address}]` : address.address;
  return {
    url: `http://${shownHost}:${address.port}/`,
    close: () => new Promise((ok) => {
      server.closeAllConnections?.();
      server.close(ok);
    }),
  };
}

async function main(argv) {
  let dir = null;
  let host = '127.0.0.1';
  let port = 8000;
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    if (a === '--host' && i + 1 < argv.length) host = argv[++i];
    else if (a === '--port' && i + 1 < argv.length) port = Number(argv[++i]);
    else if (!a.startsWith('--') && dir === null) dir = a;
    else {
      console.error('usage: node serve.mjs DIR [--host ADDRESS] [--port N]');
      process.exit(2);
    }
  }
  if (dir === null || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: node serve.mjs DIR [--host ADDRESS] [--port N]');
    process.exit(2);
  }
  try {
    const info = await stat(join(dir, 'index.html'));
    if (!info.isFile()) throw new Error('not a file');
  } catch {
    console.error(`serve.mjs: ${dir} has no index.html (build the web version first)`);
    process.exit(1);
  }
  let server;
  try {
    server = await startServer(dir, { host, port });
  } catch (err) {
    console.error(`serve.mjs: cannot listen on ${host}:${port}: ${err.message}`);
    process.exit(1);
  }
  console.log(`Serving ${resolve(dir)} on ${server.url}`);
  const stop = () => server.close().then(() => process.exit(0));
  process.on('SIGINT', stop);
  process.on('SIGTERM', stop);
}

if (import.meta.url === pathToFileURL(process.argv[1] || '').href) main(process.argv.slice(2));
