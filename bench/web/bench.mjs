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
const MB = 1e6;  // the targets are in decimal megabytes

const size = (f) => fs.statSync(path.join(web, f)).size;
const wasm = size('index.wasm');
const download = ['index.html', 'index.js', 'index.wasm', 'index.data'].reduce((n, f) => n + size(f), 0);

// The play scene's frames of one bot grab, two ways: the engine's CPU time of a frame without GL submission, and
// the game's own work alone (ticks, actions, physics). Drawing is not comparable: the browser hands GL to another
// process, which draws later, while the desktop's software GL works inside the calls (much of it during the
// scene visit), so the second figure is the one held to the target.
function playFrames(tsv) {
  const lines = tsv.trim().split('\n');
  const cols = lines[0].split('\t');
  const at = (c, name) => Number(c[cols.indexOf(name)]);
  const rows = lines.slice(1).map((l) => l.split('\t')).filter((c) => c[cols.indexOf('scene')] === 'GameScene');
  const figures = (f) => {
    const ms = rows.map(f).sort((x, y) => x - y);
    // The mean is what is compared: the page's clock has a tenth of a millisecond's grain (with jitter, so a
    // mean over hundreds of frames is still fair), coarser than a median of these phases.
    return { mean: ms.reduce((n, x) => n + x, 0) / ms.length, p99: ms[Math.floor(ms.length * 0.99)] };
  };
  return {
    n: rows.length,
    frame: figures((c) => at(c, 'total_ms') - at(c, 'gl_ms')),
    game: figures((c) => at(c, 'ticks_ms') + at(c, 'actions_ms') + at(c, 'physics_ms')),
  };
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
const ms = (f) => `${f.mean.toFixed(3)} (${f.p99.toFixed(3)}) ms`;
row('play frame without GL, mean (p99)', ms(browser.frame), '', true);
row('  desktop, headless, every frame', ms(native.frame), '', true);
row('play: ticks+actions+physics', `${ms(browser.game)}, ${browser.n} frames`, '', true);
row('  desktop', `${ms(native.game)}, ${native.n} frames`, '', true);
row('  browser / desktop (mean)', `${(browser.game.mean / native.game.mean).toFixed(2)}x`, '<= 1.5x',
  browser.game.mean <= 1.5 * native.game.mean);
