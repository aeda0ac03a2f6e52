// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The page in a real browser, TAMBLO_BROWSER (chromium or firefox), on the site in TAMBLO_SITE served
// on 127.0.0.1. Beside each page the tests play the same module under node, and every check of what
// the page shows and says is against what that game says: the oracle. The page's clock is held still
// (performance.now() is 0), so both draw the same blocked cells; TAMBLO_TOUR is the tests' own tour
// program, TAMBLO_DESKTOP_PICTURE the program that saves the desktop window's picture, TAMBLO_WEB_WORK
// the site build's own files, from which a test makes a second build.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { appendFileSync, cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, utimesSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, test } from 'node:test';
import { gzipSync } from 'node:zlib';

import { instantiate, parse } from '../api.mjs';
import { serve } from '../serve.mjs';
import { launch, needLaunch } from './browsers.mjs';
import { say } from './catalogues.mjs';
import { needSite } from './needs.mjs';
import { readPng } from './png.mjs';

const kind = process.env.TAMBLO_BROWSER;
const site = process.env.TAMBLO_SITE;
needSite(site);
await needLaunch(kind);
const wasm = readFileSync(`${site}/tamblo.wasm`);
const tour = (start) => execFileSync(process.env.TAMBLO_TOUR, [String(start)], { encoding: 'utf8' }).trim().split('\n').map(Number);

const server = await serve(site);
let browser = null;
let cannotStart = false;
try {
  browser = await launch(kind);
} catch (error) {
  cannotStart = `${kind} cannot start here: ${error.message.split('\n')[0]}`;
  console.log(`SKIP: ${cannotStart}`);
}
// A test that waits for what never comes fails on its own, long before the ctest time-out.
const options = { skip: cannotStart, timeout: 90_000 };
after(async () => {
  await browser?.close();
  for (const own of [server, ...servers]) await own.close();
});

const cellId = (i) => `Lblruutu-${i}`;
const rgb = (hex) => `rgb(${parseInt(hex.slice(1, 3), 16)}, ${parseInt(hex.slice(3, 5), 16)}, ${parseInt(hex.slice(5, 7), 16)})`;
// The layout's colours, written out here so that a wrong conversion shows.
const yellow = 'rgb(255, 255, 0)', green = 'rgb(0, 255, 0)';

// A page in a context of its own, and the oracle beside it: both at load.
async function open({ width = 632, height = 494, scale = 1, touch = false, url = server.url, still = true, asked = null, on = browser, language = null } = {}) {
  const context = await on.createBrowserContext();
  const page = await context.newPage();
  if (asked) page.on('request', (request) => asked.push(request.url()));
  if (still) await page.evaluateOnNewDocument(() => { performance.now = () => 0; });
  await page.setViewport({ width, height, deviceScaleFactor: scale, ...(touch ? { hasTouch: true, isMobile: true } : {}) });
  await page.goto(url);
  await ready(page);
  const oracle = await instantiate(wasm);
  oracle.start(0);
  const words = language ? parse(oracle.language([language])) : [];
  return { context, page, oracle, words };
}

// A server of a test's own, closed at the end also where the test fails before it closes it: a server
// left open would keep node, and the test, from ending.
const servers = [];
async function ownServer(dir = site, cacheControl = undefined) {
  const own = await serve(dir, 0, { cacheControl });
  servers.push(own);
  return own;
}

// The fonts drawn and the game loaded.
async function ready(page) {
  await page.waitForFunction(() => !document.getElementById('g-board').hasAttribute('aria-busy'));
  await page.evaluate(() => document.fonts.ready.then(() => {}));
}

// The focus that comes onto the board from outside rests on the grid for a moment on its way to the
// cell (for a screen reader's reading of it): the page is checked once it has come.
const arrived = (page) => page.waitForFunction(() => document.activeElement?.id !== 'g-board', { timeout: 5000 });
// What the page shows of each thing the oracle's whole state names, in one call.
// `also`: words the page says after the event's, of the focus's coming onto the board.
async function expectPage(page, oracle, message, updates = '', also = '') {
  await arrived(page);
  const whole = parse(oracle.everything());
  const got = await page.evaluate((ops) => ops.map(([op, id]) => {
    if (op === 'lang') return document.documentElement.lang;
    const e = document.getElementById(id);
    if (!e) return `no element ${id}`;
    if (op === 'caption') {
      // The access key's letter is the underlined one.
      const u = e.querySelector('u');
      const before = u ? [...e.childNodes].slice(0, [...e.childNodes].indexOf(u)).map((n) => n.textContent).join('') : e.textContent;
      return u ? `${before}&${e.textContent.slice(before.length)}` : before;
    }
    const style = getComputedStyle(e);
    return { text: e.textContent, fg: style.color, bg: style.backgroundColor, shown: style.display === 'none' ? '0' : '1', name: e.getAttribute('aria-label') }[op];
  }).concat([document.activeElement?.id ?? '', document.getElementById('announcer').textContent.trim()]), whole.map(([op, id]) => [op, id]));
  const [focused, announced] = got.splice(-2);
  const differences = whole.flatMap(([op, id, value], i) => {
    const want = op === 'fg' || op === 'bg' ? rgb(value) : value;
    return got[i] === want ? [] : [`${op} of ${id}: ${JSON.stringify(got[i])}, not ${JSON.stringify(want)}`];
  });
  assert.deepEqual(differences, [], message);
  const list = parse(updates);
  for (const [, id] of list.filter(([op]) => op === 'focus')) assert.equal(focused, id, `the focus, ${message}`);
  const said = list.filter(([op]) => op === 'say').map(([, , words]) => words).concat(also ? [also] : []).join(' ');
  if (said) assert.equal(announced, said, `the announcer, ${message}`);
}

// The service worker has kept the page's files and answers for the page.
async function keptByTheWorker(page) {
  const kept = await page.evaluate(() => Promise.race([
    (async () => {
      await navigator.serviceWorker.ready;
      while (!navigator.serviceWorker.controller) await new Promise((r) => setTimeout(r, 50));
      return true;
    })(),
    new Promise((r) => setTimeout(() => r(false), 15000)),
  ]));
  assert.ok(kept, 'no service worker took the page over in 15 s');
}

// The no-break space that every other announcement ends in is no word.
const announcer = async (page) => { await arrived(page); return page.evaluate(() => document.getElementById('announcer').textContent.trim()); };
const focused = async (page) => { await arrived(page); return page.evaluate(() => document.activeElement?.id ?? ''); };
const cellsOf = (oracle, colour) => parse(oracle.everything()).filter(([op, id, v]) => op === 'bg' && id.startsWith('Lblruutu-') && rgb(v) === colour).map(([, id]) => Number(id.split('-')[1]));

test('a level won by clicks along a tour of the tests\' own search, the page the game\'s after each; then at level 2 a blocked first click', options, async () => {
  const { context, page, oracle } = await open();
  try {
    await expectPage(page, oracle, 'at load');
    for (const [k, cell] of tour(0).entries()) {
      await page.click(`#${cellId(cell)}`);
      oracle.boardFocus(cell, false);
      await expectPage(page, oracle, `after click ${k + 1}, on cell ${cell}`, oracle.pressCell(cell, 0));
      if (k === 0) assert.equal(await page.$eval(`#${cellId(cell)}`, (e) => getComputedStyle(e).backgroundColor), yellow);
    }
    assert.equal(await page.$eval('#Lbltaso-0', (e) => getComputedStyle(e).color), green, 'level 1 won');
    assert.equal(await focused(page), 'Cmdnext');

    // The focus's first coming to the board that is heard as such, after the clicks': the rules follow.
    oracle.boardFocus(-1);
    await page.click('#Cmdnext');
    await expectPage(page, oracle, 'at the start of level 2', oracle.pressButton(1, 0), oracle.boardFocus(0));
    const blocked = cellsOf(oracle, 'rgb(255, 0, 0)');
    assert.equal(blocked.length, 5);
    await page.click(`#${cellId(blocked[0])}`);
    oracle.boardFocus(blocked[0], false);
    await expectPage(page, oracle, `after a first click on the blocked cell ${blocked[0]}`, oracle.pressCell(blocked[0], 0));
    // Every cell still takes a click, also one that no jump from there reaches.
    const faces = parse(oracle.everything()).filter(([op, id, v]) => op === 'bg' && id.startsWith('Lblruutu-') && v === '#efefef');
    const unreached = Number(faces.at(-1)[1].split('-')[1]);
    await page.click(`#${cellId(unreached)}`);
    oracle.boardFocus(unreached, false);
    await expectPage(page, oracle, `after a click on the free cell ${unreached}`, oracle.pressCell(unreached, 0));
    assert.equal(await page.$eval(`#${cellId(unreached)}`, (e) => getComputedStyle(e).backgroundColor), yellow);
  } finally {
    await context.close();
  }
});

// The arrow keys that lead the current cell from one cell to another.
function arrows(from, to) {
  const rows = Math.floor(to / 10) - Math.floor(from / 10), columns = (to % 10) - (from % 10);
  return [...Array(Math.abs(rows)).fill(rows > 0 ? 'ArrowDown' : 'ArrowUp'), ...Array(Math.abs(columns)).fill(columns > 0 ? 'ArrowRight' : 'ArrowLeft')];
}

async function tabChain(page, steps) {
  const ids = [];
  for (let i = 0; i < steps; ++i) {
    await page.keyboard.press('Tab');
    ids.push(await focused(page));
  }
  return ids;
}

async function alt(page, letter) {
  await page.keyboard.down('Alt');
  await page.keyboard.press(letter);
  await page.keyboard.up('Alt');
}

test('played by the keys alone: Tab, the arrows and the edge, S and R, Space and Enter, the buttons\' focus and access keys', options, async () => {
  const { context, page, oracle } = await open();
  try {
    // The board first, as one stop, then the one visible button; an arrow there leads back to the board.
    // The oracle is given the same keys, and its updates say what each brings.
    assert.deepEqual(await tabChain(page, 2), [cellId(0), 'Cmdquit']);
    oracle.boardFocus(-1);
    await page.keyboard.press('ArrowLeft');
    await expectPage(page, oracle, 'after an arrow on Quit', oracle.arrowOnButton());
    assert.equal(await focused(page), cellId(0));
    oracle.boardFocus(0);

    await page.keyboard.press('ArrowUp');
    await expectPage(page, oracle, 'after an arrow at the edge', oracle.boardKey('ArrowUp', false, 0));
    assert.equal(await focused(page), cellId(0));
    await page.keyboard.press('s');
    await expectPage(page, oracle, 'after S', oracle.boardKey('s', false, 0));

    let current = 0;
    for (const [k, cell] of tour(0).entries()) {
      for (const key of arrows(current, cell)) {
        await page.keyboard.press(key);
        oracle.boardKey(key, false, 0);
      }
      current = cell;
      assert.equal(await focused(page), cellId(cell));
      await page.keyboard.press(k % 2 ? 'Enter' : ' ');
      await expectPage(page, oracle, `after pressing cell ${cell}, move ${k + 1}`, oracle.boardKey('press', false, 0));
      if (k === 0) {
        await page.keyboard.press('r');
        await expectPage(page, oracle, 'after R', oracle.boardKey('r', false, 0));
      }
    }
    // The level's end: the focus on Next level, and Enter on it plays on.
    assert.equal(await focused(page), 'Cmdnext');
    oracle.boardFocus(-1);
    await page.keyboard.press('Enter');
    await expectPage(page, oracle, 'after Enter on Next level', oracle.pressButton(1, 0));
    assert.equal(await focused(page), cellId(0));

    await alt(page, 'q');
    await expectPage(page, oracle, 'after Alt+Q', oracle.pressButton(2, 0));
    assert.equal(await focused(page), 'Cmdnew');
    // A key that no visible button has does nothing; Alt+N clicks New game.
    await alt(page, 'q');
    await expectPage(page, oracle, 'after Alt+Q with Quit hidden');
    await alt(page, 'n');
    await expectPage(page, oracle, 'after Alt+N', oracle.pressButton(0, 0));
    // From the board Tab passes the hidden New game and Next level; Space clicks Quit.
    assert.deepEqual(await tabChain(page, 1), ['Cmdquit']);
    await page.keyboard.press(' ');
    await expectPage(page, oracle, 'after Space on Quit', oracle.pressButton(2, 0));
    // Last, as the focus then leaves the page: from New game, no hidden button is next.
    const [next] = await tabChain(page, 1);
    assert.ok(!['Cmdnext', 'Cmdquit'].includes(next), `Tab from New game went to ${next}`);
  } finally {
    await context.close();
  }
});

test('a screen reader\'s reading moves the focus over the board but not the player\'s cell: S and R answer from any cell, an arrow or a press only from the player\'s own, and Tab comes back to it, with the rules that a pointer\'s first coming left', options, async () => {
  const { context, page, oracle } = await open();
  try {
    const current = () => page.evaluate(() => document.querySelector('#g-board [tabindex="0"]').id);
    await page.click(`#${cellId(34)}`);
    oracle.boardFocus(34, false);
    await expectPage(page, oracle, 'after a click on cell 34', oracle.pressCell(34, 0));
    // Reading by line in browse mode focuses each cell it passes, down to the board's last.
    for (const cell of [35, 50, 99]) await page.focus(`#${cellId(cell)}`);
    assert.equal(await current(), cellId(34), 'the cell the keys work on after reading');
    await page.keyboard.press('s');
    await expectPage(page, oracle, 'after S on a cell that reading left the focus on', oracle.boardKey('s', false, 0));
    await page.keyboard.press('r');
    await expectPage(page, oracle, 'after R there', oracle.boardKey('r', false, 0));
    // The reader's Down at the page's end reaches the cell it left: no "Edge.", no move, no press.
    await page.evaluate(() => { document.getElementById('announcer').textContent = ''; });
    for (const key of ['ArrowDown', 'ArrowLeft', ' ', 'Enter']) await page.keyboard.press(key);
    assert.equal(await announcer(page), '');
    await expectPage(page, oracle, 'after arrows and presses on a cell not the player\'s');
    assert.equal(await focused(page), cellId(99));
    // Tab leaves the board, and Shift+Tab comes back to the player's cell.
    await page.keyboard.press('Tab');
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    assert.equal(await focused(page), cellId(34));
    // The rules at this first coming by the keyboard: the pointer's, heard as a press, left them.
    oracle.boardFocus(-1);
    const rules = oracle.boardFocus(34);
    assert.ok(rules, 'the rules kept for the first coming by the keyboard');
    assert.equal(await announcer(page), rules);
    await page.keyboard.press('ArrowRight');
    await expectPage(page, oracle, 'after an arrow from the player\'s cell', oracle.boardKey('ArrowRight', false, 0));
    assert.equal(await focused(page), cellId(35));
  } finally {
    await context.close();
  }
});

test('a press as the focus comes onto the board, as a screen reader\'s press action can come, is shown at once: a level\'s end moves the focus, hides Quit and is said', options, async () => {
  const { context, page, oracle } = await open();
  try {
    const level1 = tour(0);
    const moves = level1.slice(0, -1), last = level1.at(-1);
    await page.click(`#${cellId(moves[0])}`);
    await page.evaluate((cells) => { for (const cell of cells) document.getElementById(`Lblruutu-${cell}`).click(); }, moves.slice(1));
    for (const cell of moves) oracle.pressCell(cell, 0);
    await expectPage(page, oracle, 'before the level\'s last move');
    // From Quit onto the last cell, pressed before the focus has rested there.
    const got = await page.evaluate((id) => {
      document.getElementById('Cmdquit').focus();
      const cell = document.getElementById(id);
      cell.focus();
      cell.click();
      return [document.activeElement.id, getComputedStyle(document.getElementById('Cmdquit')).display, document.getElementById('announcer').textContent.trim()];
    }, cellId(last));
    oracle.boardFocus(last);
    const said = parse(oracle.pressCell(last, 0)).filter(([op]) => op === 'say').map(([, , words]) => words).join(' ');
    assert.deepEqual(got, ['Cmdnext', 'none', said]);
  } finally {
    await context.close();
  }
});

// WCAG's contrast ratio of two 0xRRGGBB colours.
function contrast(a, b) {
  const luminance = (c) => [16, 8, 0].map((shift) => {
    const v = ((c >> shift) & 0xff) / 255;
    return v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
  }).reduce((sum, v, i) => sum + v * [0.2126, 0.7152, 0.0722][i], 0);
  const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (light + 0.05) / (dark + 0.05);
}

test('the keyboard\'s focus shows on every button and on the cells: 2 pixels at least 3:1 against the face and against the form\'s black around it', options, async () => {
  const { context, page } = await open({ scale: 1 });
  try {
    // Each button as it looks focused from the keyboard, across the middle of its left side: outside it
    // the form's black, inside it the face.
    await page.evaluate(() => { for (const b of document.querySelectorAll('.button')) b.hidden = false; });
    const across = async (id, inside) => {
      const box = await page.$eval(`#${id}`, (e) => e.getBoundingClientRect().toJSON());
      const y = Math.floor(box.y + box.height / 2);
      const shot = readPng(Buffer.from(await page.screenshot({ clip: { x: box.x - 6, y, width: 6 + inside, height: 1 } })));
      return Array.from({ length: 6 + inside }, (_, x) => shot.pixel(x, 0));
    };
    const faces = { Cmdnew: 0xffff00, Cmdnext: 0x00ff00, Cmdquit: 0xff00ff };
    await page.keyboard.press('Tab');
    for (const [id, face] of Object.entries(faces)) {
      const before = await across(id, 12);
      assert.equal(before[0], 0, `the form's black left of ${id}`);
      assert.equal(before.at(-1), face, `${id}'s face`);
      await page.focus(`#${id}`);
      const line = await across(id, 12);
      // Runs of at least 2 pixels that changed, one outside the button standing out from the black,
      // one inside it standing out from the face.
      const ring = (from, to, ground) => line.slice(from, to).some((c, i, all) => i > 0 && c !== before[from + i] && all[i - 1] !== before[from + i - 1] && contrast(c, ground) >= 3 && contrast(all[i - 1], ground) >= 3);
      assert.ok(ring(0, 6, 0), `${id}: no ring against the black around it: ${line.map((c) => c.toString(16))}`);
      assert.ok(ring(7, 18, face), `${id}: no ring against its face: ${line.map((c) => c.toString(16))}`);
    }
    // The cursor's frame on the player's cell, a free one and a reachable one, reached by the keys.
    await page.click(`#${cellId(0)}`);
    await page.evaluate(() => document.activeElement.blur());
    const row = async (cell) => {
      const box = await page.$eval(`#${cellId(cell)}`, (e) => e.getBoundingClientRect().toJSON());
      const shot = readPng(Buffer.from(await page.screenshot({ clip: { x: box.x, y: Math.floor(box.y + box.height / 2), width: 10, height: 1 } })));
      return Array.from({ length: 10 }, (_, x) => shot.pixel(x, 0));
    };
    const before = { 0: await row(0), 1: await row(1), 3: await row(3) };
    assert.deepEqual([before[0][8], before[1][8], before[3][8]], [0xffff00, 0xefefef, 0x00ff00]);
    // Back from the first button, which follows the board.
    await page.focus('#Cmdnew');
    for (const [key, cell] of [['Shift+Tab', 0], ['ArrowRight', 1], ['ArrowRight', 2], ['ArrowRight', 3]]) {
      if (key === 'Shift+Tab') {
        await page.keyboard.down('Shift');
        await page.keyboard.press('Tab');
        await page.keyboard.up('Shift');
      } else {
        await page.keyboard.press(key);
      }
      if (!before[cell]) continue;
      assert.equal(await focused(page), cellId(cell));
      const line = await row(cell), face = before[cell][8];
      const framed = line.filter((c, x) => c !== before[cell][x] && contrast(c, face) >= 3).length;
      assert.ok(framed >= 2, `cell ${cell}: the frame on ${face.toString(16)}: ${line.map((c) => c.toString(16))}`);
    }
  } finally {
    await context.close();
  }
});

test('in German, as the browser\'s language has it: every word of the page the catalogue\'s, a level won by clicks, Next level, Quit and New game by their German access keys, no caption overflowing', options, async () => {
  const german = await launch(kind, { language: 'de' });
  const { context, page, oracle, words } = await open({ on: german, language: 'de' });
  // The controls whose captions the catalogue gives.
  const translated = words.filter(([op, id]) => ['text', 'caption'].includes(op) && /^(Lbl|Cmd)/.test(id)).map(([, id]) => id);
  const key = (msgid) => say('de', msgid).match(/&(\w)/)[1].toLowerCase();
  try {
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'de');
    await expectPage(page, oracle, 'at load, in German');
    for (const id of ['Lblohje1', 'Lblnomore', 'Cmdnew', 'Cmdnext', 'Cmdquit']) assert.ok(translated.includes(id), `${id} not in German`);
    const shown = await page.evaluate((ids) => ({
      quit: document.getElementById('Cmdquit').textContent,
      instructions: document.getElementById('instructions').textContent,
      cell: document.getElementById('Lblruutu-0').getAttribute('aria-label'),
      overflowing: ids.map((id) => document.getElementById(id)).filter((e) => e.scrollWidth > e.clientWidth || e.scrollHeight > e.clientHeight).map((e) => e.id),
    }), translated);
    assert.equal(shown.quit, say('de', '&Quit').replace('&', ''));
    assert.equal(shown.instructions, say('de', 'You must\nfill 90% of\narea to get\nnext level.').split('\n').join(' '));
    assert.equal(shown.cell, say('de', 'Row {row}, column {column}: free', { row: 1, column: 1 }));
    assert.deepEqual(shown.overflowing, [], 'captions wider or taller than their boxes');

    const path = tour(0);
    for (const [k, cell] of path.entries()) {
      await page.click(`#${cellId(cell)}`);
      await expectPage(page, oracle, `after click ${k + 1}, on cell ${cell}, in German`, oracle.pressCell(cell, 0));
    }
    const won = say('de', 'Level {level} won: filled {filled} %, score {score}', { level: 1, filled: 100, score: 100 });
    assert.equal(await announcer(page), say('de', 'sentence\u0004{text}.', { text: won }));
    assert.equal(await focused(page), 'Cmdnext');

    await alt(page, key('&Next level'));
    await expectPage(page, oracle, 'after Next level by its German key', oracle.pressButton(1, 0), oracle.boardFocus(0));
    // The rules after the level's start: the focus's first coming to the board that is heard, the clicks' not.
    const rules = `${say('de', 'Jump to a free cell three cells away along a row or a column, or two along a diagonal; every cell you enter fills. Arrow keys move, Space or Enter jumps, S tells the score and R the reachable cells.')} ${say('de', 'H or F1 says this again.')}`;
    assert.equal(await announcer(page), `${say('de', 'Level {level} begins: {blocked} cell blocked.', { level: 2, blocked: 5 }, 5)} ${say('de', 'Any cell can be your first.')} ${rules}`);
    await alt(page, key('&Quit'));
    await expectPage(page, oracle, 'after Quit by its German key', oracle.pressButton(2, 0));
    assert.equal(await announcer(page), say('de', 'Game abandoned: its total of {total} does not count.', { total: 100 }));
    await alt(page, key('&New game'));
    await expectPage(page, oracle, 'after New game by its German key', oracle.pressButton(0, 0));
  } finally {
    await context.close();
    await german.close();
  }
});

test('axe-core finds no violation at load, after moves, at a game\'s end and on a phone', options, async () => {
  const axe = readFileSync(new URL('../node_modules/axe-core/axe.min.js', import.meta.url), 'utf8');
  const check = async (page, when) => {
    // Evaluated as the tests' own script, which the page's policy does not govern.
    await page.evaluate(axe);
    // The cells' coordinates texts are ARIA 1.2's successor's, which Orca reads and this axe-core knows not.
    await page.evaluate(() => axe.configure({ checks: [{ id: 'aria-valid-attr', options: { value: ['aria-rowindextext', 'aria-colindextext'] } }] }));
    const violations = await page.evaluate(() => axe.run().then((r) => r.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`)));
    assert.deepEqual(violations, [], when);
  };
  for (const phone of [false, true]) {
    const { context, page } = await open(phone ? { width: 390, height: 844 } : {});
    try {
      await check(page, 'at load');
      for (const cell of [0, 22, 44]) await page.click(`#${cellId(cell)}`);
      await check(page, 'after three moves');
      await page.click('#Cmdquit');
      await check(page, 'after Quit');
    } finally {
      await context.close();
    }
  }
});

// Screen shapes, each with the cells' least pitch it must reach: the desktop's form where it fits, else
// a board as large as fits, in cells of 30 px where there is room and never under 24.
const shapes = [
  { width: 320, height: 480, touch: true, pitch: 24 },
  { width: 320, height: 568, touch: true, pitch: 30 },
  { width: 360, height: 800, touch: true, pitch: 34 },
  { width: 390, height: 844, touch: true, pitch: 37 },
  { width: 480, height: 320, touch: true, pitch: 30 },
  { width: 844, height: 390, touch: true, pitch: 37 },
  { width: 632, height: 494, desktop: true },
  { width: 1280, height: 800, desktop: true },
  { width: 3840, height: 2160, desktop: true },
  { width: 1280, height: 400, pitch: 38 },
  // 400 % of a 1600 × 960 screen: the board cannot be whole in sight, but the table keeps its row.
  { width: 400, height: 240, pitch: 24, short: true },
  // 400 % of 1280 × 800: the page scrolls down, never sideways.
  { width: 320, height: 200, pitch: 24, zoomed: true },
];

// Where the controls a player needs stand, and what keeps them from sight.
function whatShows(page, current) {
  return page.evaluate((current) => {
    const box = (e) => {
      const r = e.getBoundingClientRect();
      return { id: e.id, left: r.left, top: r.top, right: r.right, bottom: r.bottom };
    };
    const list = document.querySelector('#g-table [role=list]');
    const cells = [...document.querySelectorAll('[role=gridcell]')].map((e) => e.getBoundingClientRect());
    const buttons = [...document.querySelectorAll('.button')].filter((e) => e.checkVisibility()).map(box);
    return {
      scrollWidth: document.documentElement.scrollWidth,
      scrollY: window.scrollY,
      pitch: Math.min(...cells.slice(1, 10).map((c, i) => c.left - cells[i].left), ...cells.slice(10).map((c, i) => c.top - cells[i].top)),
      board: box(document.getElementById('g-board')),
      form: box(document.getElementById('form')),
      buttons,
      list: box(list),
      row: [`Lbltaso-${current}`, `Lblpisteet-${current}`].map((id) => box(document.getElementById(id))),
      total: ['Lbltotal', 'Lblpisteet-20'].map((id) => box(document.getElementById(id))),
      // Where each slot stands on the page, whatever its scroll.
      slots: ['g-title', 'g-instructions', 'g-board', 'g-level-buttons', 'g-nomore', 'g-table', 'g-high', 'Lblkvo', 'Lblwritten'].map((id) => {
        const b = box(document.getElementById(id));
        return { ...b, top: b.top + window.scrollY, bottom: b.bottom + window.scrollY };
      }),
      touchAction: getComputedStyle(document.getElementById('g-board')).touchAction,
    };
  }, current);
}

function expectInSight(shows, shape, when) {
  const { width, height, short } = shape;
  const inside = (b, within = { left: 0, top: 0, right: width, bottom: height }) =>
    b.left >= within.left - 0.5 && b.top >= within.top - 0.5 && b.right <= within.right + 0.5 && b.bottom <= within.bottom + 0.5;
  assert.ok(shows.scrollWidth <= width, `${shows.scrollWidth} px wide ${when}`);
  if (shape.zoomed) return;
  const out = [...(short ? [] : [shows.board]), ...shows.buttons, ...shows.row, ...shows.total].filter((b) => !inside(b));
  assert.deepEqual(out.map((b) => b.id), [], `out of the ${width} × ${height} screen ${when}: ${JSON.stringify(out)}`);
  // The current level's row within the rows the table shows.
  if (!shape.desktop) for (const b of shows.row) assert.ok(b.top >= shows.list.top - 0.5 && b.bottom <= shows.list.bottom + 1.5, `${b.id} outside the table's rows ${when}`);
}

test('every screen shape from 320 × 480 to 3840 × 2160: the board as large as fits, the buttons, the current row and the total in sight, nothing moving at a level\'s end', options, async () => {
  const level1 = tour(0);
  for (const shape of shapes) {
    const { width, height, touch = false } = shape;
    const { context, page, oracle } = await open({ width, height, touch });
    const at = `at ${width} × ${height}`;
    try {
      let shows = await whatShows(page, 0);
      expectInSight(shows, shape, `${at}, at load`);
      if (shape.desktop) {
        assert.equal(shows.pitch, 24, `the desktop's cells ${at}`);
        assert.deepEqual([shows.form.right - shows.form.left, shows.form.bottom - shows.form.top, shows.board.left - shows.form.left, shows.board.top - shows.form.top], [632, 494, 104, 120], `the desktop's form ${at}`);
      } else {
        assert.ok(shows.pitch >= shape.pitch, `cells ${shows.pitch} px apart ${at}, not ${shape.pitch}`);
        assert.equal(shows.touchAction, 'manipulation');
      }
      // The tour but its last move, the first two by touch where there is one: a quick second tap is a move.
      const moves = level1.slice(0, -1);
      for (const cell of moves.slice(0, 2)) {
        if (touch) {
          const b = await page.$eval(`#${cellId(cell)}`, (e) => e.getBoundingClientRect().toJSON());
          await page.touchscreen.tap(b.x + b.width / 2, b.y + b.height / 2);
        } else {
          await page.click(`#${cellId(cell)}`);
        }
      }
      await page.evaluate((cells) => { for (const cell of cells) document.getElementById(`Lblruutu-${cell}`).click(); }, moves.slice(2));
      for (const cell of moves) oracle.pressCell(cell, 0);
      await expectPage(page, oracle, `${at}, before the level's last move`);
      const before = await whatShows(page, 0);
      await page.click(`#${cellId(level1.at(-1))}`);
      oracle.pressCell(level1.at(-1), 0);
      shows = await whatShows(page, 0);
      expectInSight(shows, shape, `${at}, at the level's end`);
      assert.deepEqual(shows.slots, before.slots, `moved at the level's end ${at}`);
      // Where Next level is in sight, the page stays where it was.
      if (!shape.zoomed) assert.equal(shows.scrollY, before.scrollY, `scrolled at the level's end ${at}`);
      assert.deepEqual(shows.buttons.map((b) => b.id), ['Cmdnext'], `the buttons at the level's end ${at}`);

      await page.click('#Cmdnext');
      // The focus's first coming to the board that is heard, after the clicks': the rules follow.
      await expectPage(page, oracle, `${at}, after Next level`, oracle.pressButton(1, 0), oracle.boardFocus(0));
      shows = await whatShows(page, 1);
      expectInSight(shows, shape, `${at}, at level 2`);
    } finally {
      await context.close();
    }
  }
});

// Chromium alone can emulate a contrast theme for a page.
test('in a contrast theme the free, filled, reachable and player\'s cells look unlike each other, and the cursor\'s and the buttons\' focus show', { ...options, skip: options.skip || (kind !== 'chromium' && 'only Chromium emulates forced colours') }, async () => {
  const { context, page, oracle } = await open();
  try {
    // Through the protocol itself: puppeteer knows no such media feature.
    const session = await page.createCDPSession();
    await session.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' }] });
    assert.ok(await page.evaluate(() => matchMedia('(forced-colors: active)').matches));
    for (const cell of [0, 22]) {
      await page.click(`#${cellId(cell)}`);
      oracle.pressCell(cell, 0);
    }
    const board = await page.$eval('#g-board', (e) => e.getBoundingClientRect().toJSON());
    const picture = async () => readPng(Buffer.from(await page.screenshot({ clip: board })));
    const centre = (image, cell) => image.pixel(24 * (cell % 10) + 12, 24 * Math.floor(cell / 10) + 12);
    const shot = await picture();
    const looks = {
      free: centre(shot, cellsOf(oracle, 'rgb(239, 239, 239)')[0]),
      filled: centre(shot, cellsOf(oracle, 'rgb(255, 0, 0)')[0]),
      reachable: centre(shot, cellsOf(oracle, green)[0]),
      player: centre(shot, cellsOf(oracle, yellow)[0]),
    };
    assert.equal(new Set(Object.values(looks)).size, 4, `the cells' looks: ${JSON.stringify(looks)}`);
    // The table keeps its black between its labels too, where the rows' colours stand out.
    const table = await page.$eval('#g-table', (e) => e.getBoundingClientRect().toJSON());
    const gap = readPng(Buffer.from(await page.screenshot({ clip: { x: table.x + 66, y: table.y + 30, width: 4, height: 4 } })));
    assert.equal(gap.pixel(1, 1), 0, 'the table\'s ground between its columns');

    // The keyboard's frame on a cell, and the focus on a button, each change what is drawn.
    const framed = 33;
    await page.focus(`#${cellId(22)}`);
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowRight');
    assert.equal(await focused(page), cellId(framed));
    const changed = (a, b, cell) => {
      let n = 0;
      for (let y = 0; y < 25; ++y) for (let x = 0; x < 25; ++x) n += a.pixel(24 * (cell % 10) + x, 24 * Math.floor(cell / 10) + y) !== b.pixel(24 * (cell % 10) + x, 24 * Math.floor(cell / 10) + y);
      return n;
    };
    assert.ok(changed(shot, await picture(), framed) >= 40, 'the cursor\'s frame does not show');
    const quit = await page.$eval('#Cmdquit', (e) => e.getBoundingClientRect().toJSON());
    const button = async () => (await page.screenshot({ clip: quit, encoding: 'base64' }));
    const unfocused = await button();
    await page.keyboard.press('Tab');
    assert.equal(await focused(page), 'Cmdquit');
    assert.notEqual(await button(), unfocused, 'the focus on Quit does not show');
  } finally {
    await context.close();
  }
});

// Plays on as the oracle says until the level is over: the first reachable cell each time.
async function playOut(page, oracle) {
  for (let cell = cellsOf(oracle, green)[0]; cell !== undefined; cell = cellsOf(oracle, green)[0]) {
    await page.click(`#${cellId(cell)}`);
    oracle.pressCell(cell, 0);
  }
}

test('a reload keeps the game: mid-level, at a level\'s end, after a game\'s end with its high score; a kept value that is no game starts a new one with a notice', options, async () => {
  const { context, page, oracle } = await open();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  const reload = async () => {
    await page.reload();
    await ready(page);
  };
  try {
    const level1 = tour(0);
    for (const cell of level1.slice(0, 10)) {
      await page.click(`#${cellId(cell)}`);
      oracle.pressCell(cell, 0);
    }
    await reload();
    await expectPage(page, oracle, 'after a reload mid-level');
    assert.equal(await focused(page), cellId(level1[9]), 'the focus on the player\'s cell again');
    await page.click(`#${cellId(level1[10])}`);
    await expectPage(page, oracle, 'after a move that follows the reload', oracle.pressCell(level1[10], 0));

    await page.evaluate((cells) => { for (const cell of cells) document.getElementById(`Lblruutu-${cell}`).click(); }, level1.slice(11));
    for (const cell of level1.slice(11)) oracle.pressCell(cell, 0);
    await reload();
    await expectPage(page, oracle, 'after a reload at the end of level 1');
    assert.equal(await focused(page), 'Cmdnext');
    // The same blocked cells as the oracle's: the random source goes on from where it was.
    await page.click('#Cmdnext');
    // The page's first entry onto the board since it loaded: the rules follow the level's start.
    await expectPage(page, oracle, 'after Next level, after the reload', oracle.pressButton(1, 0), oracle.boardFocus(0));
    await page.click(`#${cellId(cellsOf(oracle, 'rgb(239, 239, 239)')[0])}`);
    oracle.pressCell(cellsOf(oracle, 'rgb(239, 239, 239)')[0], 0);
    await playOut(page, oracle);
    await reload();
    await expectPage(page, oracle, 'after a reload at the game\'s end, the high score set');
    assert.ok(await page.$eval('#Lblhigh2', (e) => e.checkVisibility()), 'the high score shows');

    // Of another version, cut short, not even JSON: each starts a new game, says why, and throws nothing.
    const good = await page.evaluate(() => Object.fromEntries(Object.entries(sessionStorage)));
    assert.equal(Object.keys(good).length, 1, 'one value kept');
    const [key, text] = Object.entries(good)[0];
    const value = JSON.parse(text);
    const spoilt = [
      JSON.stringify({ ...value, game: value.game.replace(/^(\S+) 1\b/, '$1 2') }),
      JSON.stringify({ ...value, game: value.game.slice(0, value.game.length / 2) }),
      '{"game":',
    ];
    assert.notEqual(spoilt[0], text, 'the version is the second word');
    for (const bad of spoilt) {
      // Spoilt after the page has gone, which keeps its value as it goes, and before the next one reads it.
      const { identifier } = await page.evaluateOnNewDocument((k, v) => sessionStorage.setItem(k, v), key, bad);
      await reload();
      await page.removeScriptToEvaluateOnNewDocument(identifier);
      const fresh = await instantiate(wasm);
      fresh.start(0);
      await expectPage(page, fresh, `a new game after the kept value ${bad.slice(0, 40)}`);
      const notice = await page.$eval('#notice', (e) => (e.checkVisibility() ? e.textContent : ''));
      assert.ok(notice.length > 10 && !notice.includes('\n'), `the notice: ${JSON.stringify(notice)}`);
      assert.equal(await announcer(page), notice);
      // The next event puts the notice away, and keeps a game that can be read back.
      await page.click(`#${cellId(45)}`);
      fresh.pressCell(45, 0);
      assert.equal(await page.$eval('#notice', (e) => e.checkVisibility()), false);
      await reload();
      await expectPage(page, fresh, 'after a move on that new game and a reload');
    }
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('the page draws at first what it shows once its script has put the cells, rows and lines in, on the desktop\'s form and on phones; a reload with a game kept draws no new game first', options, async () => {
  const picture = async (page) => readPng(Buffer.from(await page.screenshot()));
  for (const shape of [{ scale: 1 }, { scale: 2 }, { width: 390, height: 844, scale: 2, touch: true }, { width: 844, height: 390, touch: true }]) {
    const { context, page } = await open(shape);
    const first = await browser.createBrowserContext();
    try {
      const loaded = await picture(page);
      // The page as it is drawn before its script: the script never comes.
      const before = await first.newPage();
      await before.setViewport({ width: shape.width ?? 632, height: shape.height ?? 494, deviceScaleFactor: shape.scale, ...(shape.touch ? { hasTouch: true, isMobile: true } : {}) });
      await before.setRequestInterception(true);
      before.on('request', (request) => (request.url().endsWith('/tamblo.mjs') ? request.abort() : request.continue()));
      await before.goto(server.url);
      await before.evaluate(() => document.fonts.ready.then(() => {}));
      assert.deepEqual(await before.evaluate(() => [document.querySelectorAll('[role=gridcell], [role=listitem], .line:not(#lines-shell)').length, document.readyState]), [0, 'complete'], 'the first picture has none of the cells, rows and lines');
      const shown = await picture(before);
      let different = 0, at = '';
      for (let y = 0; y < loaded.height; ++y) {
        for (let x = 0; x < loaded.width; ++x) {
          if (shown.pixel(x, y) !== loaded.pixel(x, y) && !different++) at = `(${x}, ${y}): ${shown.pixel(x, y).toString(16)}, not ${loaded.pixel(x, y).toString(16)}`;
        }
      }
      assert.equal(different, 0, `${different} pixels differ before the script, ${JSON.stringify(shape)}, first ${at}`);
    } finally {
      await first.close();
      await context.close();
    }
  }

  // The network's page, which a first visit gets, reads no script before its body.
  const html = readFileSync(path.join(site, 'index.html'), 'utf8');
  assert.deepEqual(html.match(/<script[^>]*>/g).filter((tag) => !/\basync\b/.test(tag)), [], 'scripts that the body waits for');
  // Every frame before the kept game is back: none may show the page's own new game. Firefox brings the
  // page's box back checked, before the worker serves the page too; once it does, its copy of the page
  // reads kept.js before the body in both browsers.
  const { context, page } = await open();
  try {
    await page.click(`#${cellId(45)}`);
    await page.waitForFunction(() => sessionStorage.length === 1);
    await page.evaluateOnNewDocument(() => {
      window.framesOfANewGame = 0;
      const frame = () => {
        const form = document.getElementById('form');
        window.boxAtFirstFrame ??= document.getElementById('kept')?.checked;
        if (form && !document.querySelector('[role=gridcell]') && getComputedStyle(form).visibility !== 'hidden') ++window.framesOfANewGame;
        if (!document.querySelector('[role=gridcell]')) requestAnimationFrame(frame);
      };
      requestAnimationFrame(frame);
    });
    for (const served of kind === 'firefox' ? ['from the network', 'by the worker'] : ['by the worker']) {
      if (served === 'by the worker') await keptByTheWorker(page);
      await page.reload();
      await ready(page);
      assert.equal(await page.evaluate(() => window.framesOfANewGame), 0, `frames drawn of the new game before the kept one, the page ${served}`);
      assert.equal(await page.evaluate(() => document.documentElement.hasAttribute('class')), false);
      assert.equal(await page.$eval('#form', (e) => getComputedStyle(e).visibility), 'visible');
      if (served === 'by the worker') assert.equal(await page.$eval('script[src="kept.js"]', (e) => e.async), false, 'the worker\'s page reads kept.js first');
      else assert.equal(await page.evaluate(() => window.boxAtFirstFrame), true, 'the box checked again at the first frame');
    }
  } finally {
    await context.close();
  }
});

test('after one visit the page opens and plays with its server gone', options, async () => {
  const own = await ownServer();
  const { context, page, oracle } = await open({ url: own.url });
  try {
    await keptByTheWorker(page);
    await own.close();
    await page.reload();
    await ready(page);
    await page.click(`#${cellId(45)}`);
    await expectPage(page, oracle, 'offline, after a click', oracle.pressCell(45, 0));
  } finally {
    await context.close();
  }
});

test('the page keeps to its own files: no inline script runs, nothing is asked of another site, nothing is stored but the game in the session, and after load nothing is asked at all', options, async () => {
  const own = await ownServer();
  const asked = [];
  const { context, page } = await open({ url: own.url, asked });
  try {
    // An inline script, and a stylesheet other than the page's own, which its hash names.
    const refused = await page.evaluate(() => Promise.all([
      ['script', 'window.inlineRan = true'],
      ['style', '#g-board { visibility: hidden }'],
    ].map(([tag, text]) => new Promise((resolve) => {
      const element = document.createElement(tag);
      document.addEventListener('securitypolicyviolation', (e) => e.target === element && resolve(e.effectiveDirective));
      setTimeout(() => resolve(`no violation for a ${tag}`), 5000);
      element.textContent = text;
      document.head.append(element);
    }))));
    assert.match(refused[0], /^script-src/);
    assert.match(refused[1], /^style-src/);
    assert.equal(await page.evaluate(() => window.inlineRan), undefined);
    assert.equal(await page.$eval('#g-board', (e) => getComputedStyle(e).visibility), 'visible');

    // The service worker's copy is made once; from then on, play asks nothing.
    await keptByTheWorker(page);
    const before = own.requests.length;
    for (const cell of [0, 22, 44, 66]) await page.click(`#${cellId(cell)}`);
    await page.keyboard.press('s');
    await page.click('#Cmdquit');
    await new Promise((r) => setTimeout(r, 2000));
    assert.deepEqual(own.requests.slice(before), [], 'asked during play');
    assert.deepEqual(asked.filter((url) => !url.startsWith(own.url)), [], 'asked of another site');

    const stored = await page.evaluate(async () => ({
      cookie: document.cookie,
      local: localStorage.length,
      session: sessionStorage.length,
      databases: (await indexedDB.databases()).length,
      kept: await Promise.all((await caches.keys()).map(async (key) => [key, (await (await caches.open(key)).keys()).map((r) => r.url)])),
    }));
    // The game alone, kept in this tab's session.
    assert.deepEqual({ ...stored, kept: undefined }, { cookie: '', local: 0, session: 1, databases: 0, kept: undefined });
    // The only copy is the service worker's, of the page's own files.
    assert.equal(stored.kept.length, 1);
    for (const url of stored.kept[0][1]) assert.ok(url.startsWith(own.url), url);

    // Everything a first visit loads, fonts and the worker's copy included, in 150 KiB gzip.
    const loaded = [...new Set(own.requests)].map((p) => path.join(site, p.endsWith('/') ? `${p}index.html` : p));
    const bytes = loaded.reduce((sum, file) => sum + gzipSync(readFileSync(file), { level: 9 }).length, 0);
    assert.ok(bytes <= 150 * 1024, `${bytes} bytes`);
  } finally {
    await context.close();
    await own.close();
  }
});

test('the board has the desktop\'s pixels after the same clicks, at scale 1 and 2', options, async () => {
  const work = mkdtempSync(path.join(tmpdir(), 'tamblo2-pixels-'));
  try {
    const level1 = tour(0);
    for (const [clicks, scale] of [[[0, 22, 44], 1], [[0, 22, 44], 2], [[...level1, 'next', 5], 1]]) {
      const picture = path.join(work, 'desktop.png');
      execFileSync(process.env.TAMBLO_DESKTOP_PICTURE, [picture, '--scale', String(scale), ...clicks.map(String)]);
      const desktop = readPng(readFileSync(picture));
      const { context, page } = await open({ scale });
      try {
        for (const click of clicks) await page.click(click === 'next' ? '#Cmdnext' : `#${cellId(click)}`);
        // The focus of the clicks stays, and shows no frame: the mouse is no keyboard.
        const box = await page.$eval('#g-board', (e) => e.getBoundingClientRect().toJSON());
        const shot = readPng(Buffer.from(await page.screenshot({ clip: { x: box.x, y: box.y, width: box.width, height: box.height } })));
        const side = 241 * scale;
        assert.equal(shot.width, side);
        let different = 0, first = '';
        for (let y = 0; y < side; ++y) {
          for (let x = 0; x < side; ++x) {
            const want = desktop.pixel(104 * scale + x, 120 * scale + y), got = shot.pixel(x, y);
            if (want !== got && !different++) first = `(${x}, ${y}): ${got.toString(16)}, not ${want.toString(16)}`;
          }
        }
        assert.equal(different, 0, `${different} pixels differ at scale ${scale} after ${clicks.length} clicks, first ${first}`);
      } finally {
        await context.close();
      }
    }
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
});

test('every caption and button stands where the desktop draws it, the text on the desktop\'s baselines', options, async () => {
  const work = mkdtempSync(path.join(tmpdir(), 'tamblo2-text-'));
  try {
    for (const clicks of [[], ['quit']]) {
      const picture = path.join(work, 'desktop.png');
      execFileSync(process.env.TAMBLO_DESKTOP_PICTURE, [picture, ...clicks]);
      const desktop = readPng(readFileSync(picture));
      const { context, page } = await open();
      try {
        for (const click of clicks) await page.click('#Cmdquit');
        await page.mouse.move(631, 0);
        const shot = readPng(Buffer.from(await page.screenshot()));
        // Each visible caption's box and each visible button's, in the form's pixels.
        const boxes = await page.evaluate(() => {
          const form = document.getElementById('form').getBoundingClientRect();
          return [...document.querySelectorAll('.label, .button')].filter((e) => e.checkVisibility() && e.textContent.trim()).map((e) => {
            const r = e.getBoundingClientRect();
            return { id: e.id, x: Math.round(r.left - form.left), y: Math.round(r.top - form.top), width: Math.round(r.width), height: Math.round(r.height) };
          });
        });
        // What is drawn in a box besides its black and the table's grey lines: the text, or a button's face.
        const drawn = (image, { x, y, width, height }) => {
          let top = Infinity, bottom = -1, left = Infinity, right = -1;
          for (let j = Math.max(0, y); j < y + height; ++j) {
            for (let i = x; i < x + width; ++i) {
              const p = image.pixel(i, j);
              if (p === 0 || p === 0x404040) continue;
              top = Math.min(top, j), bottom = Math.max(bottom, j), left = Math.min(left, i), right = Math.max(right, i);
            }
          }
          return [top, bottom, left, right];
        };
        for (const box of boxes) {
          const want = drawn(desktop, box), got = drawn(shot, box);
          assert.ok(want[1] >= 0, `the desktop draws nothing in ${box.id}`);
          // The top and bottom within a pixel: the baselines are the desktop's. Across, the browser
          // may place glyphs at fractions of a pixel where Qt rounds each advance: a pixel and a bit more
          // over a long line.
          const across = 1 + 0.015 * (want[3] - want[2]);
          const off = want.map((w, i) => Math.abs(w - got[i]) - (i < 2 ? 1 : across));
          assert.ok(Math.max(...off) <= 0, `${box.id}${clicks.length ? ' after Quit' : ''}: drawn in rows ${got.slice(0, 2)} and columns ${got.slice(2)}, the desktop's ${want.slice(0, 2)} and ${want.slice(2)}`);
        }
        assert.ok(boxes.length > 90, `${boxes.length} captions`);
      } finally {
        await context.close();
      }
    }
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
});

test('the web app\'s manifest names the game\'s icons, each of its size', options, async () => {
  // Not in a private context of its own: Chromium installs no page from one.
  const page = await browser.newPage();
  try {
    await page.goto(server.url);
    await ready(page);
    const href = await page.$eval('link[rel=manifest]', (e) => e.href);
    const manifest = JSON.parse(readFileSync(path.join(site, new URL(href).pathname)));
    assert.equal(manifest.name, await page.title());
    for (const icon of manifest.icons) {
      const png = readFileSync(path.join(site, icon.src));
      assert.equal(`${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`, icon.sizes, icon.src);
    }
    if (kind === 'chromium') {
      // Chromium says what would keep it from installing the page.
      const session = await page.createCDPSession();
      const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, []);
    }
  } finally {
    await page.close();
  }
});

test('double clicks and double taps on the board and the buttons select no text, also where the control vanishes under them; the credit lines still can be selected', options, async () => {
  const selected = (page) => page.evaluate(() => {
    const text = window.getSelection().toString();
    window.getSelection().removeAllRanges();
    return text;
  });
  const { context, page } = await open();
  try {
    // A cell, then Quit, which the first click hides, then New game, which the first click hides too.
    for (const id of [cellId(0), cellId(55), 'Cmdquit', 'Cmdnew']) {
      await page.click(`#${id}`, { count: 2 });
      assert.equal(await selected(page), '', `after a double click on ${id}`);
    }
    await page.click('#Lblwritten', { count: 2, offset: { x: 8, y: 12 } });
    assert.notEqual(await selected(page), '', 'a double click on a credit line');
  } finally {
    await context.close();
  }
  const phone = await open({ width: 390, height: 844, touch: true });
  try {
    for (const id of [cellId(0), 'Cmdquit', 'Cmdnew']) {
      const { x, y, width, height } = await phone.page.$eval(`#${id}`, (e) => {
        e.scrollIntoView({ block: 'center' });
        return e.getBoundingClientRect().toJSON();
      });
      await phone.page.touchscreen.tap(x + width / 2, y + height / 2);
      await phone.page.touchscreen.tap(x + width / 2, y + height / 2);
      assert.equal(await selected(phone.page), '', `after a double tap on ${id}`);
    }
  } finally {
    await phone.context.close();
  }
});

// A second build of the site in dir: the page (by its stylesheet), both scripts and the module changed,
// and the service worker made again by the site's build. The page tells which build each part is of.
function secondBuild(dir) {
  cpSync(site, dir, { recursive: true });
  const work = process.env.TAMBLO_WEB_WORK ?? path.join(site, '..', 'web', 'work');
  const css = path.join(dir, '..', 'second.css');
  writeFileSync(css, `${readFileSync(path.join(work, 'tamblo.css'), 'utf8')}#form{--build:second}\n`);
  appendFileSync(path.join(dir, 'tamblo.mjs'), "\nglobalThis.tamblo2Script = 'second';\n");
  appendFileSync(path.join(dir, 'api.mjs'), "\nglobalThis.tamblo2Api = 'second';\n");
  // A custom section, which the module's code does not see.
  appendFileSync(path.join(dir, 'tamblo.wasm'), Buffer.from([0, 7, 5, ...Buffer.from('build'), 2]));
  execFileSync('/usr/bin/python3', [new URL('../site.py', import.meta.url).pathname, path.join(work, 'index.html.in'), css,
    new URL('../sw.js', import.meta.url).pathname, dir]);
}
const buildOf = (page) => page.evaluate(() => [
  getComputedStyle(document.getElementById('form')).getPropertyValue('--build').trim() || 'first',
  globalThis.tamblo2Script ?? 'first',
  globalThis.tamblo2Api ?? 'first',
]);

test('an update reaches a returning visitor by the second load whatever Cache-Control the server sends, each load of one build; a first visit asks for each file once', options, async () => {
  const work = mkdtempSync(path.join(tmpdir(), 'tamblo2-update-'));
  try {
    const second = path.join(work, 'second');
    secondBuild(second);
    for (const cacheControl of ['no-cache', 'max-age=3600', null]) {
      const served = path.join(work, 'served');
      rmSync(served, { recursive: true, force: true });
      cpSync(site, served, { recursive: true });
      // Files of long ago, which a browser may keep for weeks where no header says otherwise.
      const old = new Date('2020-01-01');
      for (const file of readdirSync(served, { recursive: true })) utimesSync(path.join(served, file), old, old);
      const own = await ownServer(served, cacheControl);
      const context = await browser.createBrowserContext();
      const when = `served with ${cacheControl ?? 'no Cache-Control'}`;
      try {
        const page = await context.newPage();
        await page.goto(own.url);
        await ready(page);
        await keptByTheWorker(page);
        const asked = [...new Set(own.requests)].map((p) => [p, own.requests.filter((q) => q === p).length]).filter(([, n]) => n > 1);
        assert.deepEqual(asked, [], `a first visit, ${when}`);
        // A second tab of the first build stays open while the first tab moves on.
        const other = await context.newPage();
        await other.goto(own.url);
        await ready(other);

        cpSync(second, served, { recursive: true });
        await page.reload();
        await ready(page);
        const [first] = await buildOf(page);
        assert.deepEqual(await buildOf(page), [first, first, first], `the first load after the deploy, ${when}`);
        // The browser looks for a new worker after a load; a visitor comes back a while later.
        const installed = await page.evaluate(async () => {
          for (let i = 0; i < 300; ++i) {
            const registration = await navigator.serviceWorker.getRegistration();
            const names = await caches.keys();
            if (registration && !registration.installing && !registration.waiting && names.length === 2) return names.length;
            await new Promise((r) => setTimeout(r, 50));
          }
          return (await caches.keys()).length;
        });
        assert.equal(installed, 2, `the second build's worker, ${when}`);
        await page.reload();
        await ready(page);
        assert.deepEqual(await buildOf(page), ['second', 'second', 'second'], `the second load after the deploy, ${when}`);
        assert.deepEqual(await buildOf(other), ['first', 'first', 'first']);
        assert.equal((await page.evaluate(() => caches.keys())).length, 2, `the first build's cache while a tab of it is open, ${when}`);
        // Once no page of the first build is open, the next load drops its cache.
        await other.close();
        await page.reload();
        await ready(page);
        assert.deepEqual(await buildOf(page), ['second', 'second', 'second']);
        // The worker tidies after it has answered.
        const left = await page.evaluate(async () => {
          for (let i = 0; i < 100 && (await caches.keys()).length > 1; ++i) await new Promise((r) => setTimeout(r, 50));
          return (await caches.keys()).length;
        });
        assert.equal(left, 1, `the first build's cache after its last tab, ${when}`);
      } finally {
        await context.close();
        await own.close();
      }
    }
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
});
