// A static server for the browser build's site folder on 127.0.0.1: gzip where the
// browser takes it, no caching. scripts/web.sh serves the game with it; the browser
// tests import it and count the bytes it sends.
//   node game/web/serve.mjs [SITE_DIR] [PORT]
import http from "node:http";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".mjs": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".png": "image/png", ".webmanifest": "application/manifest+json",
};
const PACKED = new Set([".html", ".js", ".wasm", ".data", ".webmanifest"]);

// Resolves to { origin, stats: { bytes, requests, paths }, close() } (paths: requests by
// path). `routes` maps a path to
// a handler (req, res) for pages only a test needs.
export function startServer(siteDir, { port = 0, routes = {} } = {}) {
  const root = path.resolve(siteDir);
  const cache = new Map();  // file -> { plain, gzip, mtime }
  const body = (file) => {
    const mtime = fs.statSync(file).mtimeMs;
    let entry = cache.get(file);
    if (!entry || entry.mtime !== mtime) {
      const plain = fs.readFileSync(file);
      entry = { plain, gzip: zlib.gzipSync(plain, { level: 9 }), mtime };
      cache.set(file, entry);
    }
    return entry;
  };
  const stats = { bytes: 0, requests: 0, paths: {} };
  const sockets = new Set();
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, "http://127.0.0.1");
    const send = (status, type, data, headers = {}) => {
      res.writeHead(status, { "Content-Type": type, "Content-Length": data.length, "Cache-Control": "no-store", ...headers });
      res.end(data);
      stats.bytes += data.length;
      stats.requests += 1;
      stats.paths[url.pathname] = (stats.paths[url.pathname] ?? 0) + 1;
    };
    if (routes[url.pathname]) return routes[url.pathname](url, send);
    const file = path.join(root, path.normalize(url.pathname === "/" ? "index.html" : decodeURIComponent(url.pathname)));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      return send(404, "text/plain", Buffer.from("not found"));
    }
    const ext = path.extname(file), b = body(file);
    const gzip = PACKED.has(ext) && /\bgzip\b/.test(req.headers["accept-encoding"] ?? "");
    send(200, TYPES[ext] ?? "application/octet-stream", gzip ? b.gzip : b.plain, gzip ? { "Content-Encoding": "gzip" } : {});
  });
  server.on("connection", (s) => { sockets.add(s); s.on("close", () => sockets.delete(s)); });
  return new Promise((resolve, reject) => {
    server.on("error", reject);
    server.listen(port, "127.0.0.1", () => resolve({
      origin: `http://127.0.0.1:${server.address().port}`,
      stats,
      close: () => { for (const s of sockets) s.destroy(); server.close(); },
    }));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const site = process.argv[2] ?? "build/web/site";
  const port = Number(process.argv[3] ?? 8080);
  if (!fs.existsSync(path.join(site, "index.html"))) {
    console.error(`serve.mjs: ${site}/index.html is missing: build the web preset first (scripts/web.sh)`);
    process.exit(1);
  }
  startServer(site, { port }).then(
    ({ origin }) => console.log(`Cannon Climb is served at ${origin}/ (Ctrl+C stops)`),
    (e) => { console.error(`serve.mjs: cannot serve on 127.0.0.1:${port}: ${e.message}`); process.exit(1); });
}
