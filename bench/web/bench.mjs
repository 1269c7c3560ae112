// The browser build's figures beside their targets: the wasm's size, the whole download, what the first screen
// needs, how soon the page draws from a loopback server, and a play frame against the desktop build's on the
// same machine (both on software GL). Needs `make web`; run with `make web-bench`.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '../..');
const { chromium } = await import(path.join(repo, 'tests/web/node_modules/playwright-core/index.mjs'));
const { serve } = await import(path.join(repo, 'tests/web/serve.mjs'));
const build = path.resolve(repo, process.env.BUILD || 'build');
const web = path.resolve(repo, process.env.WEB_BUILD || 'build-web');
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'grabbaroo-web-bench-'));
const MB = 1024 * 1024;

const size = (f) => fs.statSync(path.join(web, f)).size;
const wasm = size('index.wasm');
const download = ['index.html', 'index.js', 'index.wasm', 'index.data'].reduce((n, f) => n + size(f), 0);

// The play scene's frames of one bot grab: the median and the 99th percentile of the whole frame's CPU time.
function playFrames(tsv) {
  const lines = tsv.trim().split('\n');
  const cols = lines[0].split('\t');
  const scene = cols.indexOf('scene'), total = cols.indexOf('total_ms');
  const ms = lines.slice(1).map((l) => l.split('\t')).filter((c) => c[scene] === 'GameScene').map((c) => Number(c[total]));
  ms.sort((a, b) => a - b);
  return { n: ms.length, p50: ms[Math.floor(ms.length / 2)], p99: ms[Math.floor(ms.length * 0.99)] };
}
const bot = ['--bot', '1', '--seed', '5', '--now', '1800000000', '--store-set', 'Tuto:int=18', '--store-set', 'Gold:int=400'];
execFileSync(path.join(build, 'grabbaroo'), ['--headless', '--render-all', ...bot, '--data-dir', path.join(work, 'native'),
  '--frame-stats', path.join(work, 'native.tsv')], { env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } });
const native = playFrames(fs.readFileSync(path.join(work, 'native.tsv'), 'utf8'));

const server = await serve(web, 0);
const origin = `http://127.0.0.1:${server.address().port}`;
const flags = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];
if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
const context = await chromium.launchPersistentContext(path.join(work, 'profile'), {
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args: flags, viewport: { width: 640, height: 1136 },
});
const page = context.pages()[0] || (await context.newPage());

// From the page's first byte: the runtime up (assets fetched, wasm compiled), then frame 120, the title doors over
// the lobby (the first frames are the logo's).
await page.goto(`${origin}/index.html?frames=120`);
await page.waitForFunction(() => window.Module && Module.grabbarooExitCode !== undefined, null, { timeout: 120000 });
const load = await page.evaluate(() => ({ ready: Module.grabbarooStarted, ended: performance.now() }));

const query = bot.reduce((q, a, i) => (a.startsWith('--') ? q + '&' + a.slice(2) + '=' + encodeURIComponent(bot[i + 1]) : q), '');
await page.goto(`${origin}/index.html?frame-stats=/tmp/frames.tsv${query}`);
await page.waitForFunction(() => window.Module && Module.grabbarooExitCode !== undefined, null, { timeout: 300000 });
const browser = playFrames(await page.evaluate(() => new TextDecoder().decode(FS.readFile('/tmp/frames.tsv'))));
await context.close();
server.close();
fs.rmSync(work, { recursive: true, force: true });

const row = (what, value, target, ok) => console.log(`${what.padEnd(34)} ${value.padEnd(28)} ${target.padEnd(12)} ${ok ? 'met' : 'NOT met'}`);
console.log(`${'web build'.padEnd(34)} ${'measured'.padEnd(28)} ${'target'.padEnd(12)}`);
row('wasm', `${(wasm / MB).toFixed(2)} MB`, '<= 5 MB', wasm <= 5 * MB);
row('whole download', `${(download / MB).toFixed(1)} MB`, '<= 50 MB', download <= 50 * MB);
// One package holds every asset: the first screen waits for all of it.
row('first screen', `${(download / MB).toFixed(1)} MB (one package)`, '<= 10 MB', download <= 10 * MB);
row('page ready (loopback)', `${(load.ready / 1000).toFixed(2)} s`, '', true);
row('lobby drawn, frame 120 (loopback)', `${(load.ended / 1000).toFixed(2)} s`, '<= 3 s', load.ended <= 3000);
row('play frame p50 (p99)', `${browser.p50.toFixed(2)} (${browser.p99.toFixed(2)}) ms, ${browser.n} frames`, '', true);
row('  desktop, headless, every frame', `${native.p50.toFixed(2)} (${native.p99.toFixed(2)}) ms, ${native.n} frames`, '', true);
row('  browser / desktop (p50)', `${(browser.p50 / native.p50).toFixed(2)}x`, '<= 1.5x', browser.p50 <= 1.5 * native.p50);
