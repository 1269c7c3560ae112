// Serves a folder on the loopback address (the browser build, for `make web-serve` and the browser test).
// Usage: node serve.mjs <folder> [port]; port 0 picks a free one. Prints the address once it listens.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.script': 'text/plain; charset=utf-8', '.png': 'image/png',
};

export function serve(folder, port = 0) {
  const root = path.resolve(folder);
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const file = path.resolve(root, '.' + decodeURIComponent(url.pathname === '/' ? '/index.html' : url.pathname));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end('not found');
      return;
    }
    const stat = fs.statSync(file);
    // The browser keeps the big files and asks again only when they changed.
    const tag = `"${stat.size}-${stat.mtimeMs}"`;
    if (req.headers['if-none-match'] === tag) {
      res.writeHead(304).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Content-Length': stat.size, 'ETag': tag, 'Cache-Control': 'no-cache' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

if (process.argv[1] && import.meta.url === `file://${path.resolve(process.argv[1])}`) {
  const folder = process.argv[2] || 'build-web';
  const server = await serve(folder, Number(process.argv[3] || 8640));
  console.log(`grabbaroo: http://127.0.0.1:${server.address().port}/ (serving ${path.resolve(folder)}; Ctrl-C stops)`);
}
