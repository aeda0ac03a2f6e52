// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The page under a real screen reader: Orca reads firefox-esr, headful on the session's own X server,
// and writes what it says to a transcript of the test's own (no speech synthesiser is asked). The keys
// are the X server's, so that Orca sees them as a player's and its browse mode takes its own. Run inside
// tests/a11y/session.sh, which ends Orca, the browser and all they started. TAMBLO_SITE is the site,
// TAMBLO_TOUR the tests' own tour program, which wins a level.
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
const tour = execFileSync(process.env.TAMBLO_TOUR, ['0'], { encoding: 'utf8' }).trim().split('\n').map(Number);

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
    // TAMBLO_ORCA_DEBUG, where set, names a file for Orca's own log of what it did with each event.
    orca = spawn('orca', [`--user-prefs=${prefs}`, ...(process.env.TAMBLO_ORCA_DEBUG ? ['--debug-file', process.env.TAMBLO_ORCA_DEBUG] : [])], {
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

// The words of the board's places, "Row 2, column 1: free" and the "row 2." or "column 1." that Orca
// says of a table's cell besides its name.
const places = (words) => words.filter((w) => /\b(row|column) \d/i.test(w));
const cellNames = (words) => words.flatMap((w) => w.match(/Row \d+, column \d+/g) ?? []);
const rules = 'H or F1 says this again';
const count = (words, text) => words.filter((w) => w.includes(text)).length;

// What the focus's coming onto the board says: the board's name and the focused cell alone, read once,
// nothing of what it left; the rules at the first time only.
function expectEntry(words, cell, { first = false } = {}) {
  const what = JSON.stringify(words);
  assert.ok(words.some((w) => w.startsWith('Board')), `the board's name: ${what}`);
  assert.deepEqual(cellNames(words), [cell], `the focused cell alone, once: ${what}`);
  assert.ok(!words.some((w) => w.includes('leaving list')), `nothing of the level table: ${what}`);
  assert.equal(count(words, rules), first ? 1 : 0, `the rules ${first ? 'once' : 'not again'}: ${what}`);
}

test('Tab enters the board: its name, the focused cell and, the first time, the rules', options, async () => {
  await keys('Tab');
  await expectHeard(rules, 'after Tab onto the board');
  expectEntry(await settled(), 'Row 1, column 1', { first: true });
});

test('an arrow says the new cell\'s place and state once', options, async () => {
  for (const [key, name] of [['Right', 'Row 1, column 2: free'], ['Down', 'Row 2, column 2: free'], ['Left', 'Row 2, column 1: free']]) {
    await keys(key);
    await expectHeard(name, `after ${key}`);
    const words = await settled();
    assert.deepEqual(places(words), [`${name}.`], `after ${key}, the place once: ${JSON.stringify(words)}`);
  }
});

test('H, S and R answer on the board; a press is heard', options, async () => {
  for (const [key, answer] of [['h', rules], ['F1', rules], ['s', 'Level 1 current'], ['r', 'can be your first']]) {
    await keys(key);
    await expectHeard(answer, `after ${key}`);
    await settled();
  }
  const pressed = await current();
  await keys('space');
  await expectHeard(': your cell', 'after Space');
  await settled();
  assert.equal(await current(), pressed);
});

test('back onto the board from a button: the board and the player\'s cell, and no rules again', options, async () => {
  await keys('Tab');
  await expectHeard('Quit', 'after Tab off the board');
  await settled();
  await keys('shift+Tab');
  await expectHeard('Row 2, column 1: your cell', 'after Shift+Tab back');
  expectEntry(await settled(), 'Row 2, column 1');
});

// What a level's end and the button it brings say: the end heard, then the next level's start and the
// board entered as by Tab. Quit first, for a new game that the tour can win from its first cell.
const hidden = (id) => page.evaluate((id) => document.getElementById(id).hidden, id);
// At a player's pace: clicks as quick as a script's bring Orca more events than it keeps.
async function clickCells(cells) {
  for (const cell of cells) {
    await page.evaluate((id) => document.getElementById(id).click(), `Lblruutu-${cell}`);
    await sleep(400);
  }
}
// A level played by the first reachable cell each time, from the first free one, until it ends.
async function playGreedily() {
  for (;;) {
    const cell = await page.evaluate(() => {
      const cells = [...document.querySelectorAll('#g-board [data-cell]')];
      const named = (state) => cells.find((c) => c.getAttribute('aria-label').includes(`: ${state}`));
      return Number((named('reachable') ?? (document.querySelector('#g-board [aria-label*="your cell"]') ? null : named('free')))?.dataset.cell ?? -1);
    });
    if (cell < 0) return;
    await clickCells([cell]);
  }
}
test('Quit, then New game, a level won and Next level, a level lost and New game: each heard, the board entered', { timeout: 240_000 }, async () => {
  for (const [what, play, end, button, start] of [
    ['Alt+Q', () => keys('alt+q'), 'Game abandoned', 'Cmdnew', 'New game. Level 1 begins'],
    ['a level won', () => clickCells(tour), 'Level 1 won', 'Cmdnext', 'Level 2 begins: 5 cells blocked'],
    ['a level lost', playGreedily, 'No more moves!', 'Cmdnew', 'New game. Level 1 begins'],
  ]) {
    from = said().length;
    await play();
    assert.equal(await hidden(button), false, `${what}: ${button} shows`);
    await expectHeard(end, what);
    await settled();
    assert.equal(await page.evaluate(() => document.activeElement.id), button, `${what}: the focus on ${button}`);
    await keys('Return');
    await expectHeard(start, `${what}, after Enter on ${button}`);
    await expectHeard('Row 1, column 1', `${what}, after Enter on ${button}`);
    expectEntry(await settled(), 'Row 1, column 1');
  }
});

// The reading runs to the page's end, where the last words said stay in the announcer for a moment
// only: no "Edge." of the board is found there, nor is a Down handed to the player's cell.
test('reading the page in browse mode to its end moves not the player\'s cell and says no "Edge."', options, async () => {
  await keys('space');
  await expectHeard('Row 1, column 1: your cell', 'after Space');
  await settled();
  await keys('Up');
  await expectHeard('Edge.', 'after Up at the board\'s edge');
  await settled();
  // Orca's own key for browse mode, Insert+A.
  await keys('Insert+a');
  await expectHeard('Browse mode', 'after Insert+A');
  await settled();
  // Down to the last line, and twice more there.
  const start = from;
  for (let i = 0; i < 40 && await heard('By the Tamblo team', { since: start, within: 0 }) < 0; ++i) {
    await keys('Down');
    await settled(500);
  }
  for (let i = 0; i < 2; ++i) {
    await keys('Down');
    await settled();
  }
  const words = said().slice(start);
  assert.ok(words.some((w) => w.includes('By the Tamblo team')), `the page's end reached: ${JSON.stringify(words)}`);
  assert.ok(!words.some((w) => w.includes('Edge')), `no "Edge." in the reading: ${JSON.stringify(words)}`);
  assert.equal(await current(), 'Lblruutu-0', 'the cell the keys work on after reading');
});

// Browse mode's reading by line: the title, the instructions, the board a row a line, each cell once,
// then the table; and the help key answering where the reading stands on the board.
test('browse mode reads the title, the instructions, the board a row at a time and the table; F1 answers on the board', options, async () => {
  await keys('ctrl+Home');
  await settled();
  const start = from;
  // Each line said before the next Down: a busy Orca cuts a line short that the next Down interrupts.
  for (let i = 0; i < 16; ++i) {
    await keys('Down');
    await settled(500);
  }
  const words = said().slice(start);
  const at = (text) => words.findIndex((w) => w.includes(text));
  const order = ['TAMBLO II', 'You must fill', 'Row 1, column 1:', 'Row 10, column 10:', 'Level 1 current'].map(at);
  assert.ok(order.every((i, k) => i >= 0 && (k === 0 || i > order[k - 1])), `in order: ${JSON.stringify(words)}`);
  const columns = Array.from({ length: 10 }, (_, c) => `column ${c + 1}`);
  for (let row = 1; row <= 10; ++row) {
    const cells = cellNames(words).filter((n) => n.startsWith(`Row ${row}, `)).map((n) => n.slice(n.indexOf('column')));
    assert.deepEqual(cells, columns, `row ${row}, each cell once: ${JSON.stringify(words)}`);
  }
  await keys('ctrl+Home');
  await settled();
  for (let i = 0; i < 6 && await heard('Row 1, column 1:', { within: 0 }) < 0; ++i) {
    await keys('Down');
    await settled();
  }
  await keys('F1');
  assert.ok(await heard(rules, { within: 5000 }) >= 0, `F1 on the board in browse mode: ${JSON.stringify(await settled())}`);
  await settled();
});

// Browse mode's quick keys are Orca's own: S (separators) and R (radio buttons) never reach the page,
// and its reading by line turns no focus mode on where it lands (its caret navigation's setting, off
// by default), however the page moves the focus then.
test('S answers on the board in browse mode', { ...options, todo: 'Orca takes S in browse mode for its own key, before the page sees it' }, async () => {
  // Once the reading before has been said: a lagging Orca's last words may be the table's.
  await settled();
  await keys('s');
  assert.ok(await heard('Level 1 current', { within: 5000 }) >= 0, `S on the board in browse mode: ${JSON.stringify(await settled())}`);
});
