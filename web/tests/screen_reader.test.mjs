// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The page under a real screen reader: Orca reads firefox-esr, headful on the session's own X server,
// and writes what it says to a transcript of the test's own (no speech synthesiser is asked). The keys
// are the X server's, so that Orca sees them as a player's and its browse mode takes its own. Run inside
// tests/a11y/session.sh, which ends Orca, the browser and all they started. TAMBLO_SITE is the site.
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { copyFileSync, mkdirSync, openSync, readFileSync, writeFileSync } from 'node:fs';
import { after, before, test } from 'node:test';

import { serve } from '../serve.mjs';
import { findBrowser } from './browsers.mjs';
import { needSite, needTools } from './needs.mjs';

const site = process.env.TAMBLO_SITE;
const work = process.env.SESSION_WORK;
needSite(site);
needTools();
const firefox = findBrowser('firefox');
const missing = !work ? 'not in a session of tests/a11y/session.sh'
  : !firefox ? 'no firefox-esr'
  : ['orca', 'xdotool'].find((tool) => { try { execFileSync('which', [tool]); return false; } catch { return true; } });
if (missing) {
  console.log(`SKIP: ${missing === true ? 'no orca or xdotool' : missing}`);
  process.exit(0);
}
// Orca waits for the accessibility bus, the browser for its pages, each as busy as the machine is.
const patience = 30_000;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Orca's speech goes to a server that writes each utterance down, a line at once; no sound, no braille,
// no key echo, and no reading of the whole page at load.
const prefs = `${work}/orca`, transcript = `${work}/speech.log`;
mkdirSync(prefs, { recursive: true });
copyFileSync(new URL('../../tests/a11y/transcript.py', import.meta.url), `${prefs}/transcript.py`);
writeFileSync(`${prefs}/orca-customizations.py`, `import orca.settings
orca.settings.speechFactoryModules = ['transcript']
orca.settings.speechServerFactory = 'transcript'
orca.settings.enableSound = False
orca.settings.enableBraille = False
orca.settings.enableKeyEcho = False
orca.settings.sayAllOnLoad = False
orca.settings.pageSummaryOnLoad = False
`);
writeFileSync(transcript, '');

// Every utterance so far; `from` marks where the words of the last keys begin.
const said = () => readFileSync(transcript, 'utf8').split('\n').filter(Boolean);
let from = 0;
async function heard(words, { since = from, within = patience } = {}) {
  const deadline = Date.now() + within;
  for (;;) {
    const all = said();
    const at = all.findIndex((line, i) => i >= since && line.includes(words));
    if (at >= 0) return at;
    if (Date.now() > deadline) return -1;
    await sleep(100);
  }
}
async function keys(...pressed) {
  from = said().length;
  execFileSync('xdotool', ['key', '--delay', '150', ...pressed]);
}
// What Orca said since the last keys, once it has said nothing for a while.
async function settled(quiet = 1500) {
  let count = -1;
  while (count !== said().length) {
    count = said().length;
    await sleep(quiet);
  }
  return said().slice(from);
}
const expectHeard = async (words, what) => assert.ok(await heard(words) >= 0, `${what}: Orca did not say "${words}"; it said ${JSON.stringify(said().slice(from))}`);

let server, orca, browser, page;
before(async () => {
  server = await serve(site);
  // Orca runs once per user, as it counts them by name: one already there, another test's, is waited
  // for and left alone; one that started at the same moment ends this one, which then starts again.
  const uid = String(process.getuid());
  const othersEnd = async () => {
    for (let i = 0; ; ++i) {
      try { execFileSync('pgrep', ['-u', uid, '-x', 'orca']); } catch { return; }
      if (i === 480) { console.log('SKIP: Orca already runs for this user, only one may, and it did not end within 240 s'); process.exit(0); }
      await sleep(500);
    }
  };
  for (let attempt = 1; ; ++attempt) {
    await othersEnd();
    const output = openSync(`${work}/orca.out`, 'w');
    orca = spawn('orca', [`--user-prefs=${prefs}`], {
      stdio: ['ignore', output, output],
      env: { ...process.env, TAMBLO_SPEECH_LOG: transcript, TAMBLO_SPEECH_KEYS: '0' },
    });
    const ended = new Promise((resolve) => orca.once('exit', () => resolve(-1)));
    if (await Promise.race([heard('Screen reader on', { since: 0 }), ended]) >= 0) break;
    const why = readFileSync(`${work}/orca.out`, 'utf8');
    orca.kill('SIGKILL');
    if (!why.includes('already running') || attempt === 5) assert.fail(`Orca did not start: ${why}`);
    await sleep(1000 + Math.random() * 3000);
  }
  const { default: puppeteer } = await import('puppeteer-core');
  // Headful, for the accessibility bus: the session's own X server shows it to no one.
  browser = await puppeteer.launch({
    browser: 'firefox', executablePath: firefox, headless: false,
    env: { ...process.env, GNOME_ACCESSIBILITY: '1', MOZ_ENABLE_WAYLAND: '0' },
    extraPrefsFirefox: { 'network.proxy.type': 1, 'network.proxy.http': '127.0.0.1', 'network.proxy.http_port': 1, 'network.proxy.no_proxies_on': '127.0.0.1', 'network.proxy.allow_hijacking_localhost': false, 'app.update.auto': false, 'datareporting.healthreport.uploadEnabled': false },
  });
  [page] = await browser.pages();
  await page.goto(server.url);
  await page.waitForFunction(() => !document.getElementById('g-board').hasAttribute('aria-busy'));
  assert.ok(await heard('Tamblo II', { since: 0 }) >= 0, `Orca did not present the page: ${JSON.stringify(said())}`);
  const window = execFileSync('xdotool', ['search', '--onlyvisible', '--name', 'Tamblo II'], { encoding: 'utf8' }).trim().split('\n')[0];
  execFileSync('xdotool', ['windowfocus', '--sync', window]);
  // From the address bar into the page.
  await keys('F6');
  await settled();
});
after(async () => {
  console.log(`# what Orca said:\n${said().map((line) => `#   ${line}`).join('\n')}`);
  await browser?.close().catch(() => {});
  orca?.kill('SIGKILL');
  await server?.close();
});

const current = () => page.evaluate(() => document.querySelector('#g-board [tabindex="0"]').id);
const options = { timeout: 120_000 };

// Orca 48 reads the grid's first row whole as the focus enters it, in one utterance without the board's
// name: the fault the page has yet to mend there.
const orcaMajor = Number(execFileSync('orca', ['--version'], { encoding: 'utf8' }).match(/\d+/)?.[0] ?? 0);
test('Tab enters the board: its name and the focused cell, and focus mode', { ...options, todo: orcaMajor >= 48 && 'Orca 48 reads the first row whole on entering the grid' }, async () => {
  await keys('Tab');
  await expectHeard('Focus mode', 'after Tab onto the board');
  const words = await settled();
  assert.ok(words.some((w) => w.startsWith('Board')), `the board's name: ${JSON.stringify(words)}`);
  assert.ok(words.some((w) => w.includes('Row 1, column 1: free')), `the focused cell: ${JSON.stringify(words)}`);
});

test('an arrow says the new cell\'s name once; S and R answer; a press is heard', options, async () => {
  for (const [key, name] of [['Right', 'Row 1, column 2: free'], ['Down', 'Row 2, column 2: free'], ['Left', 'Row 2, column 1: free']]) {
    await keys(key);
    await expectHeard(name, `after ${key}`);
    const words = await settled();
    assert.equal(words.filter((w) => w.includes('Row ')).length, 1, `after ${key}, the place once: ${JSON.stringify(words)}`);
  }
  await keys('s');
  await expectHeard('Level 1 current', 'after S');
  await keys('r');
  await expectHeard('can be your first', 'after R, before the first move');
  await keys('space');
  await expectHeard('Row 2, column 1: your cell', 'after Space');
  await settled();
  assert.equal(await current(), 'Lblruutu-10');
});

test('reading the page in browse mode moves not the player\'s cell', options, async () => {
  // Orca's own key for browse mode, Insert+A.
  await keys('Insert+a');
  await expectHeard('Browse mode', 'after Insert+A');
  await settled();
  for (let i = 0; i < 30; ++i) await keys('Down');
  await settled();
  assert.equal(await current(), 'Lblruutu-10', 'the cell the keys work on after reading');
});

// At times Orca, at the page's end, brings the focus back to the player's cell and passes the Down to
// it, which the board then takes for its own.
test('a Down at the page\'s end in browse mode says no "Edge."', { ...options, todo: 'Orca at times hands the page\'s last Down to the player\'s cell' }, async () => {
  await keys('ctrl+End');
  await settled();
  await keys('Down', 'Down');
  const words = await settled();
  assert.ok(!words.some((w) => w.includes('Edge')), `at the page's end: ${JSON.stringify(words)}`);
});
