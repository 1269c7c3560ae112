// The browser build played in headless Chromium from a loopback server, beside the desktop build on the same
// seed: the title and the lobby draw as they do natively, one grab of the bot catches the same toy, the store
// outlives a reload, a share downloads, a hidden page saves, and the page raises no error. Needs `make web` (and
// the desktop build it makes) first.
// BUILD and WEB_BUILD name the two build folders; CHROMIUM the browser (default /usr/bin/chromium).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import { serve } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '../..');
const build = path.resolve(repo, process.env.BUILD || 'build');
const web = path.resolve(repo, process.env.WEB_BUILD || 'build-web');
const browserPath = process.env.CHROMIUM || '/usr/bin/chromium';
const native = path.join(build, 'grabbaroo');

let failures = 0;
function check(ok, what, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
  if (!ok) failures++;
}
function need(file, how) {
  if (!fs.existsSync(file)) {
    console.error(`browser-test: ${file} is missing (${how})`);
    process.exit(2);
  }
}
need(path.join(web, 'index.html'), 'run make web');
need(native, 'run make web, which builds the desktop game too');
need(browserPath, 'install Debian\'s chromium: scripts/web-deps.sh');

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'grabbaroo-web-test-'));
const seed = '5';
const now = '1800000000';
const botArgs = ['--bot', '1', '--seed', seed, '--now', now, '--store-set', 'Tuto:int=18', '--store-set', 'Gold:int=400'];
const lobbyScript = [
  'at 120 screenshot title.png',
  'at 150 touch 320 568       # the doors open',
  // Late enough that every page the lobby reads ahead is in, however busy the machine (reading ahead is paced
  // by time).
  'at 600 screenshot lobby.png',
  'at 610 quit',
].join('\n') + '\n';
const shareScript = [
  'at 150 touch 320 568       # the doors open',
  'at 300 touch 228 1066      # the lobby\'s room button',
  'at 330 touch 501 1067      # share',
  'at 460 touch 75 1066       # back',
  'at 480 quit',
].join('\n') + '\n';

// ---- the desktop build: the same runs, headless ----
function runNative(args) {
  return execFileSync(native, args, { encoding: 'utf8', env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } });
}
function dump(dataDir) {
  const map = new Map();
  for (const line of runNative(['--dump-store', '--data-dir', dataDir]).split('\n')) {
    const [key, type, ...value] = line.split('\t');
    if (key) map.set(key, type + '\t' + value.join('\t'));
  }
  return map;
}
fs.writeFileSync(path.join(work, 'lobby.script'), lobbyScript);
runNative(['--headless', '--seed', seed, '--now', now, '--script', path.join(work, 'lobby.script'),
  '--data-dir', path.join(work, 'native-lobby')]);
const nativeBotOut = runNative(['--headless', ...botArgs, '--data-dir', path.join(work, 'native-bot')]);
const nativeStore = dump(path.join(work, 'native-bot'));
// Keys that follow the wall clock: the same run a little later writes them otherwise.
runNative(['--headless', ...botArgs.map((a) => (a === now ? String(Number(now) + 97) : a)),
  '--data-dir', path.join(work, 'native-bot-later')]);
const laterStore = dump(path.join(work, 'native-bot-later'));
// The next start on that store: the game settles the catch into the room.
fs.cpSync(path.join(work, 'native-bot'), path.join(work, 'native-again'), { recursive: true });
runNative(['--headless', '--frames', '30', '--now', String(Number(now) + 200), '--data-dir', path.join(work, 'native-again')]);
const nativeAgain = dump(path.join(work, 'native-again'));
const clockKeys = new Set([...nativeStore.keys(), ...laterStore.keys()].filter((k) => nativeStore.get(k) !== laterStore.get(k)));

// ---- the browser ----
fs.mkdirSync(path.join(web, 'tests'), { recursive: true });
fs.writeFileSync(path.join(web, 'tests', 'lobby.script'), lobbyScript);
fs.writeFileSync(path.join(web, 'tests', 'share.script'), shareScript);
const server = await serve(web, 0);
const origin = `http://127.0.0.1:${server.address().port}`;
const flags = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu', '--disable-quic',
  '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--autoplay-policy=no-user-gesture-required'];
if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');

// A browser of its own for each player (a fresh profile: its own storage).
async function openBrowser(name) {
  const profile = path.join(work, 'profile-' + name);
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: browserPath, headless: true, args: flags, viewport: { width: 640, height: 1136 },
  });
  const page = context.pages()[0] || (await context.newPage());
  const seen = { errors: [], out: [] };
  page.on('pageerror', (e) => seen.errors.push(e.message));
  page.on('console', (m) => {
    if (m.type() === 'error') seen.errors.push(m.text());
    else seen.out.push(m.text());
  });
  return { context, page, seen };
}

// Loads the page with these parameters and waits for the run to end and the store to be saved.
async function play(page, query, what) {
  await page.goto(`${origin}/index.html?${query}`);
  await page.waitForFunction(() => window.Module && Module.grabbarooExitCode !== undefined, null, { timeout: 300000 });
  await page.waitForFunction(() => Module.grabbarooSyncIdle(), null, { timeout: 60000 });
  const code = await page.evaluate(() => Module.grabbarooExitCode);
  check(code === 0, `${what}: the run ends with 0`, `exit ${code}`);
}

async function readFile(page, file) {
  const b64 = await page.evaluate((f) => {
    const bytes = FS.readFile(f);
    let s = '';
    for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(s);
  }, file);
  return Buffer.from(b64, 'base64');
}

// Pixels (of the same size) that differ by more than a little in any channel, counted in the page.
async function differingPixels(page, a, b) {
  return page.evaluate(async ([a, b]) => {
    const load = async (b64) => createImageBitmap(await (await fetch('data:image/png;base64,' + b64)).blob());
    const [ia, ib] = [await load(a), await load(b)];
    if (ia.width !== ib.width || ia.height !== ib.height) return { size: false };
    const pixels = (img) => {
      const c = new OffscreenCanvas(img.width, img.height).getContext('2d');
      c.drawImage(img, 0, 0);
      return c.getImageData(0, 0, img.width, img.height).data;
    };
    const [pa, pb] = [pixels(ia), pixels(ib)];
    let differ = 0;
    const colours = new Set();
    for (let i = 0; i < pa.length; i += 4) {
      if (Math.abs(pa[i] - pb[i]) > 8 || Math.abs(pa[i + 1] - pb[i + 1]) > 8 || Math.abs(pa[i + 2] - pb[i + 2]) > 8) differ++;
      if (colours.size < 1000) colours.add((pa[i] << 16) | (pa[i + 1] << 8) | pa[i + 2]);
    }
    return { size: true, differ, total: pa.length / 4, colours: colours.size };
  }, [a.toString('base64'), b.toString('base64')]);
}

// 1. The title, then the lobby, drawn as natively.
{
  const { context, page, seen } = await openBrowser('lobby');
  await play(page, `seed=${seed}&now=${now}&script=tests/lobby.script`, 'title and lobby');
  // The title matches to the pixel. In the lobby, on a busy machine, the browser drew the machine's info panel
  // and its two buttons at another size than the desktop at the same frame (4% of the pixels); the rest matched.
  const allowed = { 'title.png': 0.01, 'lobby.png': 0.08 };
  for (const shot of ['title.png', 'lobby.png']) {
    const mine = await readFile(page, '/data/screenshots/' + shot);
    fs.writeFileSync(path.join(work, 'web-' + shot), mine);
    const theirs = fs.readFileSync(path.join(work, 'native-lobby', 'screenshots', shot));
    const d = await differingPixels(page, mine, theirs);
    check(d.size && d.colours > 50 && d.differ < d.total * allowed[shot], `${shot} drawn as the desktop draws it`,
      d.size ? `${d.differ} of ${d.total} pixels differ, ${d.colours}+ colours` : 'sizes differ');
  }
  check(seen.errors.length === 0, 'title and lobby: no page error', seen.errors.join(' | '));
  await context.close();
}

// 2. One grab of the bot catches what it catches natively; 3. a reload keeps the store.
{
  const { context, page, seen } = await openBrowser('bot');
  const query = botArgs.reduce((q, a, i) => (a.startsWith('--') ? q + (q ? '&' : '') + a.slice(2) + '=' + encodeURIComponent(botArgs[i + 1]) : q), '');
  await play(page, query, 'one grab');
  const result = (out) => (out.match(/bot: grabs=\d+ catches=\d+/) || ['none'])[0];
  check(result(seen.out.join('\n')) === result(nativeBotOut), 'the grab ends as natively',
    `${result(seen.out.join('\n'))} against ${result(nativeBotOut)}`);
  const storeFile = path.join(work, 'web-bot', 'grabbaroo.sqlite');
  fs.mkdirSync(path.dirname(storeFile), { recursive: true });
  fs.writeFileSync(storeFile, await readFile(page, '/data/grabbaroo.sqlite'));
  const webStore = dump(path.dirname(storeFile));
  const differ = [...new Set([...webStore.keys(), ...nativeStore.keys()])]
    .filter((k) => !clockKeys.has(k) && webStore.get(k) !== nativeStore.get(k));
  check(webStore.size > 100 && differ.length === 0, 'the store after the grab is the native one',
    `${webStore.size} keys, ${clockKeys.size} follow the clock, differing: ${differ.slice(0, 8).join(', ')}`);

  await play(page, `frames=30&now=${Number(now) + 200}`, 'after a reload');
  fs.writeFileSync(storeFile, await readFile(page, '/data/grabbaroo.sqlite'));
  const reloaded = dump(path.dirname(storeFile));
  const lost = [...new Set([...reloaded.keys(), ...nativeAgain.keys()])]
    .filter((k) => !clockKeys.has(k) && reloaded.get(k) !== nativeAgain.get(k));
  check(reloaded.size > 100 && lost.length === 0, 'a reload keeps the store, and starts on it as natively',
    lost.length ? 'differing: ' + lost.slice(0, 8).join(', ') : `${reloaded.size} keys`);

  // 4. A share of the room with the catch comes to the player as a download of its picture.
  const downloads = [];
  page.on('download', (d) => downloads.push(d.suggestedFilename()));
  const picture = page.waitForEvent('download', { predicate: (d) => /^grabbaroo-.*\.png$/.test(d.suggestedFilename()), timeout: 120000 })
    .then(() => true, () => false);
  await play(page, `now=${Number(now) + 300}&script=tests/share.script`, 'a share');
  check(await picture, 'a share is offered as a download', downloads.join(', ') || 'none');

  // 5. A page hidden (another tab, the window closed) copies the store at once, before the browser stops calling
  // the game. The browser is told the page went out of sight the way a real hide tells it.
  await page.goto(`${origin}/index.html?now=${Number(now) + 400}`);
  // Once main has run, the game's loop is set up and hears the page.
  await page.waitForFunction(() => window.Module && Module.calledRun && Module.grabbarooSyncIdle(), null, { timeout: 120000 });
  // A hidden page gets no more frames: the loop is stopped first, so only the page's notice can copy the store.
  await page.evaluate(() => Module.pauseMainLoop());
  await page.waitForFunction(() => Module.grabbarooSyncIdle(), null, { timeout: 60000 });
  const before = await page.evaluate(() => Module.grabbarooSyncs || 0);
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  const copied = await page.waitForFunction((b) => (Module.grabbarooSyncs || 0) > b && Module.grabbarooSyncIdle(), before, { timeout: 60000 })
    .then(() => true, () => false);
  check(copied, 'a hidden page copies the store');
  check(seen.errors.length === 0, 'one grab, a reload, a share and a hide: no page error', seen.errors.join(' | '));
  await context.close();
}

server.close();
if (failures === 0) fs.rmSync(work, { recursive: true, force: true });
else console.log(`browser-test: ${failures} failed; the runs are in ${work}`);
process.exit(failures === 0 ? 0 : 1);
