// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The page's module under node, through api.mjs as the page uses it: the updates of each event keep a
// page equal to the whole state, the focus goes to an element that shows, the access keys, and the
// clock's ticks reaching the game. Where the focus goes and what is said the game's controller decides,
// and its own test shows. TAMBLO_SITE is the built site, TAMBLO_TOUR the tests'
// tour program.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';

import { instantiate, parse } from '../api.mjs';
import { needSite } from './needs.mjs';
import { say } from './catalogues.mjs';

const site = process.env.TAMBLO_SITE;
needSite(site);
const wasm = readFileSync(`${site}/tamblo.wasm`);
const tour = (start) => execFileSync(process.env.TAMBLO_TOUR, [String(start)], { encoding: 'utf8' }).trim().split('\n').map(Number);

// The layout's colours, written out here so that a wrong conversion shows.
const green = '#00ff00', yellow = '#ffff00';
const cell = (i) => `Lblruutu-${i}`;

async function newGame() {
  const game = await instantiate(wasm);
  game.start(0);
  return game;
}

// A page as the updates leave it: what each element shows.
function apply(page, updates) {
  for (const [op, id, value] of parse(updates)) {
    if (op === 'focus' || op === 'current' || op === 'say') continue;
    page.set(id, { ...page.get(id), [op]: value });
  }
  return page;
}

function whole(game) {
  return apply(new Map(), game.everything());
}

// A small seeded source of choices for the test's own play.
function chooser(seed) {
  let s = seed >>> 0;
  return (n) => {
    s = (s * 1664525 + 1013904223) >>> 0;
    return s % n;
  };
}

test('the updates of every event bring the page to the whole state, the focus onto an element that shows', async () => {
  const game = await newGame();
  const page = whole(game);
  const roll = chooser(2026);
  const counts = { cell: 0, refused: 0, ended: 0, new: 0, next: 0, quit: 0 };
  // Now and then a level played along a whole tour, so that levels are won too.
  const wholeTour = tour(0);
  let plan = [];
  let refused = false;  // after Quit the board keeps its colours, and a green cell refuses
  for (let event = 0, now = 0; event < 3000; ++event, now += 1 + roll(50)) {
    const buttons = ['Cmdnew', 'Cmdnext', 'Cmdquit'].filter((id) => page.get(id).shown === '1');
    const reachable = [...Array(100).keys()].filter((i) => page.get(cell(i)).bg === green);
    // Before a level's first move any cell is a move; after it, the green ones.
    const started = [...Array(100).keys()].some((i) => page.get(cell(i)).bg === yellow);
    const before = game.everything();
    let updates, pressed;
    if (buttons.length && (roll(100) < 2 || refused || (started && reachable.length === 0))) {
      pressed = buttons[roll(buttons.length)];
      updates = game.pressButton(['Cmdnew', 'Cmdnext', 'Cmdquit'].indexOf(pressed), now);
    } else {
      if (!started) plan = roll(3) === 0 ? [...wholeTour] : [];
      if (plan.length && (!started || page.get(cell(plan[0])).bg === green)) pressed = plan.shift();
      else pressed = reachable.length && roll(100) < 90 ? reachable[roll(reachable.length)] : roll(100);
      updates = game.pressCell(pressed, now);
    }
    refused = false;
    const list = parse(updates);
    const focus = list.filter(([op]) => op === 'focus' || op === 'current').map(([, id]) => id);
    const said = list.filter(([op]) => op === 'say').map(([, , words]) => words);
    const appeared = list.filter(([op, id, value]) => op === 'shown' && id.startsWith('Cmd') && value === '1').map(([, id]) => id);
    apply(page, updates);
    assert.deepEqual(page, whole(game), `after pressing ${pressed}, event ${event}`);
    assert.ok(focus.length <= 1 && focus.every((id) => page.get(id).shown !== '0'), `the focus ${focus}, event ${event}`);

    if (typeof pressed === 'number' && list.length === 1 && list[0][0] === 'say') {
      // A press that is no move: words alone, and nothing else changes.
      assert.ok(said[0].length > 0);
      assert.equal(game.everything(), before);
      ++counts.refused;
      refused = true;
      continue;
    }
    // Every turn is told, in words of the cell or of the event.
    assert.equal(said.length, 1);
    if (typeof pressed === 'number') {
      ++counts.cell;
      counts.ended += appeared.length > 0;
    } else {
      ++counts[{ Cmdnew: 'new', Cmdnext: 'next', Cmdquit: 'quit' }[pressed]];
    }
  }
  // The play must have met every kind of event for the checks above to mean something.
  for (const [kind, n] of Object.entries(counts)) assert.ok(n > 0, `no ${kind} in the play: ${JSON.stringify(counts)}`);
});

test('a hidden button takes no press, and a press on no cell does nothing', async () => {
  const game = await newGame();
  const before = game.everything();
  for (const updates of [game.pressButton(0, 5), game.pressButton(1, 5), game.pressButton(3, 5), game.pressCell(-1, 5), game.pressCell(100, 5)])
    assert.equal(updates, '');
  assert.equal(game.everything(), before);
});

test('Alt and a letter click the visible button that it marks, whatever its case', async () => {
  const game = await newGame();
  const keys = () => ['n', 'N', 'q', 'Q', 'x', 'Nx'].map((letter) => game.accessKey(letter));
  assert.deepEqual(keys(), ['', '', 'Cmdquit', 'Cmdquit', '', '']);
  game.pressButton(2, 10);
  assert.deepEqual(keys(), ['Cmdnew', 'Cmdnew', '', '', '', '']);
  game.pressButton(0, 20);
  for (const c of tour(0)) game.pressCell(c, 30);
  assert.deepEqual(keys(), ['Cmdnext', 'Cmdnext', '', '', '', '']);
});

test('the page speaks the first of the browser\'s languages that has a catalogue, English where that comes first, and its keys are the translated captions\'', async () => {
  const inLanguage = async (languages) => {
    const game = await newGame();
    const words = parse(game.language(languages));
    return { game, words, lang: words.find(([op]) => op === 'lang')?.[2] ?? 'en' };
  };
  for (const [languages, want] of [[['de-CH', 'fr'], 'de'], [['en-US', 'de'], 'en'], [['pt-BR', 'FR-ca', 'es'], 'fr'],
    [['pt'], 'en'], [[], 'en'], [['es_ES'], 'es']]) assert.equal((await inLanguage(languages)).lang, want, languages.join());
  // English asks for nothing: the page is written in it.
  assert.equal((await inLanguage(['en'])).words.length, 0);

  // Spanish gives Next level a key of its own; English's letters then click nothing.
  const { game, words } = await inLanguage(['es']);
  const letter = (id) => words.find(([op, i]) => op === 'caption' && i === id)[2].match(/&(\w)/)[1];
  assert.notEqual(letter('Cmdnext'), letter('Cmdnew'));
  for (const c of tour(0)) game.pressCell(c, 0);
  assert.deepEqual([game.accessKey(letter('Cmdnext')), game.accessKey('n')], ['Cmdnext', '']);
  game.pressButton(1, 0);
  assert.deepEqual([game.accessKey(letter('Cmdquit')), game.accessKey('q')], ['Cmdquit', '']);
  // What the game says later is in the language too.
  const news = parse(game.pressButton(2, 0)).find(([op]) => op === 'say')[2];
  assert.equal(news, say('es', 'Game abandoned: its total of {total} does not count.', { total: 100 }));
});

test('the ticks of the time that passed reach the game before the event: another moment, another draw', async () => {
  // Level 1 won along a tour, then Next level at a given moment; the cells it blocks are the red ones.
  const blockedAt = async (ms) => {
    const game = await newGame();
    for (const c of tour(0)) game.pressCell(c, 0);
    const page = apply(whole(game), game.pressButton(1, ms));
    return [...Array(100).keys()].filter((i) => page.get(cell(i)).bg === '#ff0000');
  };
  const still = await blockedAt(0);
  assert.equal(still.length, 5);
  assert.deepEqual(await blockedAt(1), still, 'no tick is due before 2 ms');
  assert.notDeepEqual(await blockedAt(2), still, 'one tick');
  assert.notDeepEqual(await blockedAt(7 * 24 * 3600 * 1000), still, 'a week of ticks');
  assert.deepEqual(await blockedAt(7 * 24 * 3600 * 1000), await blockedAt(7 * 24 * 3600 * 1000));
});

test('a game kept as text comes back whole in another module, and a text that is no game leaves a new game and says so', async () => {
  const played = await newGame();
  const cells = tour(0);
  for (const c of cells.slice(0, 30)) played.pressCell(c, 0);
  const kept = played.serialise();
  const again = await newGame();
  assert.equal(again.restore(kept), '');
  assert.deepEqual(whole(again), whole(played));
  assert.equal(again.pressCell(cells[30], 0), played.pressCell(cells[30], 0), 'the next move does the same');

  const fresh = whole(await newGame());
  for (const bad of ['', kept.slice(0, kept.length / 2), kept.replace(/^(\S+) 1\b/, '$1 2'), 'x'.repeat(1 << 17)]) {
    const game = await newGame();
    const refused = game.restore(bad);
    assert.match(refused, /^[^\n]{10,}$/, `what a text of ${bad.length} characters is told`);
    assert.deepEqual(whole(game), fresh, 'a new game');
  }
});
