// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The page's script: hands every click and key to the game and shows what the game says it changed.
// It decides nothing of the game: the module gives the updates, the focus and the words.
import { boardKeys, instantiate, parse } from './api.mjs';
import { cells, lines, rows, style } from './later.mjs';

const game = await instantiate(fetch('tamblo.wasm'));
game.start(performance.now());

// The board's cells and the table's rows and lines, once the page is on the screen without them, drawn
// by a few boxes that show the same: two thirds of its elements, which its first paint need not wait
// for. The first paint's entry comes when that frame is shown; a hidden page paints nothing, nor one
// kept blank until its game is back.
const mark = document.getElementById('kept');
await new Promise((shown) => {
  const blank = document.visibilityState !== 'visible' || document.documentElement.classList.contains('kept') || mark.checked;
  if (blank || !PerformanceObserver.supportedEntryTypes?.includes('paint')) return shown();
  new PerformanceObserver((list, observer) => {
    observer.disconnect();
    shown();
  }).observe({ type: 'paint', buffered: true });
  document.addEventListener('visibilitychange', shown, { once: true });
});
const sheet = new CSSStyleSheet();
sheet.replaceSync(style);
document.adoptedStyleSheets = [...document.adoptedStyleSheets, sheet];
const board = document.getElementById('g-board');
board.insertAdjacentHTML('beforeend', cells);
document.getElementById('rows-shell').outerHTML = rows;
document.getElementById('lines-shell').outerHTML = lines;

const announcer = document.getElementById('announcer');
// The one cell in the Tab chain: the arrow keys move it, Space and Enter press it.
let current = board.querySelector('[tabindex="0"]');

// Words held back while the focus comes onto the board (see below), to follow the cell read there.
let held = null;
function say(text) {
  if (held) {
    held.push(text);
    return;
  }
  // Orca takes words equal to the last it was given for a repeat and says them once: every other time
  // they end in a no-break space, which no synthesiser says.
  spaced = !spaced;
  announcer.replaceChildren(spaced ? `${text}\u00a0` : text);
  // Emptied once a screen reader has taken the words (from the change's own event, not the element):
  // else its reading of the page would find the last of them at the page's end, an "Edge." among them.
  clearTimeout(spoken);
  spoken = setTimeout(() => announcer.replaceChildren(), heardWithin);
}
let spaced = false, spoken = 0;
const heardWithin = 1000;  // ms: the browser tells of the change at once; less than a reader takes to reach the end

function makeCurrent(cell) {
  current.tabIndex = -1;
  cell.tabIndex = 0;
  current = cell;
}

// A row is named as its first cell, with a no-break space after (page.cpp says why).
function rename(element, name) {
  element.setAttribute('aria-label', name);
  if (element.dataset.cell % 10 === 0) element.parentElement.setAttribute('aria-label', `${name}\u00a0`);
}

function show(updates) {
  let focus = null;
  const said = [], later = [];
  const all = parse(updates);
  // Where the focus comes onto the board from outside it, the texts and names (but the focused cell's)
  // and the hiding of buttons wait until it has come (see enter()): a screen reader busy with the
  // table's texts and a hundred names takes in the grid's focus too late, and one whose focus goes
  // with a hidden button reads on from a place of its own choosing, and says that it leaves it.
  const onto = document.getElementById(all.findLast(([op]) => op === 'focus')?.[1] ?? '');
  const entering = onto?.dataset.cell !== undefined && !board.contains(document.activeElement);
  // An event that takes the focus off the board ends its coming there: what waited is shown first.
  const early = held && onto && onto.dataset.cell === undefined ? settle(null) : [];
  const put = (change, deferred) => (deferred ? later.push(change) : change());
  for (const [op, id, value] of all) {
    if (op === 'say') {
      said.push(value);
      continue;
    }
    if (op === 'lang') {
      document.documentElement.lang = value;
      continue;
    }
    const element = document.getElementById(id);
    switch (op) {
      case 'text': put(() => { element.textContent = value; }, entering); break;
      case 'fg': put(() => { element.style.color = value; }, false); break;
      case 'bg': put(() => { element.style.backgroundColor = value; }, false); break;
      case 'shown': put(() => { element.hidden = value === '0'; }, value === '0'); break;
      case 'name': put(() => rename(element, value), entering && element !== onto); break;
      case 'caption': put(() => caption(element, value), false); break;
      case 'current': makeCurrent(element); break;
      case 'focus': focus = element; break;
    }
  }
  // The focus first: a screen reader reads where it lands, and then the words.
  if (focus) {
    if (focus.dataset.cell !== undefined) makeCurrent(focus);
    if (document.activeElement !== focus) focus.focus();
  }
  if (held) afterEntry.push(...later);
  else for (const change of later) change();
  said.unshift(...early);
  if (said.length) say(said.join(' '));
  rowInSight(false);
  // Kept once the event's task is done, so that the click is no slower for it.
  keeping ||= setTimeout(keep);
  notice.hidden = true;
}

// A button's caption with its access key's letter underlined, as on the desktop.
function caption(button, text) {
  const at = text.indexOf('&');
  if (at < 0) {
    button.textContent = text;
    return;
  }
  const letter = text.charAt(at + 1);
  const u = document.createElement('u');
  u.textContent = letter;
  button.replaceChildren(text.slice(0, at), u, text.slice(at + 2));
  button.setAttribute('aria-keyshortcuts', `Alt+${letter.toUpperCase()}`);
}

// Where the level table shows fewer rows than it has, the current level's row is scrolled into them:
// the layout is read only when the level or the screen has changed.
const list = document.querySelector('#g-table [role=list]');
let rowShown = 0;
function rowInSight(always) {
  const level = game.level();
  if (level === rowShown && !always) return;
  rowShown = level;
  const label = list.children[level].querySelector('.label');
  const below = list.children[level + 1]?.querySelector('.label');
  const bottom = below ? below.offsetTop : label.offsetTop + label.offsetHeight;
  if (label.offsetTop < list.scrollTop || bottom > list.scrollTop + list.clientHeight) list.scrollTop = bottom - list.clientHeight;
}
addEventListener('resize', () => rowInSight(true));

// A cell clicked, by the pointer or a screen reader's press, is the one the keys work on from then on.
board.addEventListener('click', (event) => {
  const cell = event.target.closest('[data-cell]');
  if (!cell) return;
  makeCurrent(cell);
  // A pointer's coming, or a screen reader's press: the press's words follow at once, and the rules wait
  // for a coming that is heard.
  game.boardFocus(Number(cell.dataset.cell), false);
  show(game.pressCell(Number(cell.dataset.cell), performance.now()));
});

// Orca, in browse mode, reads the whole row of a cell that the focus comes to from outside the grid,
// and turns to focus mode only after. So the grid takes the focus first, whose name Orca says as it
// turns to focus mode, and a moment later the cell, which it then reads alone; what is said
// meanwhile, and the rules the first time, follow the cell.
const settling = 200;  // ms: a few frames, in which the browser tells of the grid's focus and Orca takes it in
const afterEntry = [];
let entry = 0;
function enter(cell) {
  held = [];
  board.focus();
  entry = setTimeout(() => {
    const words = settle(cell);
    if (words.length) say(words.join(' '));
  }, settling);
}
// The entry's end: the cell focused (where the focus still rests on the grid), what waited applied,
// and the words held meanwhile handed back.
function settle(cell) {
  clearTimeout(entry);
  if (cell && document.activeElement === board) cell.focus();
  const words = held;
  held = null;
  for (const change of afterEntry.splice(0)) change();
  return words;
}

// A pointer's press focuses the cell it presses, which takes the press at once.
let pointing = false;
board.addEventListener('pointerdown', () => { pointing = true; });
addEventListener('pointerup', () => { pointing = false; });
// The focus alone moves no cell: a screen reader's reading passes it over every cell it reads, and the
// player's place must stay where the keys left it.
board.addEventListener('focusin', (event) => {
  const cell = event.target.closest('[data-cell]');
  if (!cell) return;
  // Back to the cell that the focus came to: the player's, or one that a screen reader's reading
  // brought it to, from which the keys move nothing.
  if (!held && !pointing && !board.contains(event.relatedTarget)) {
    enter(cell);
    return;
  }
  // A pointer's press is heard as the press it is, not as the focus's coming: the rules wait for the
  // keyboard's first.
  const rules = game.boardFocus(Number(current.dataset.cell), !pointing);
  if (rules) say(rules);
});
board.addEventListener('focusout', (event) => {
  if (!board.contains(event.relatedTarget)) game.boardFocus(-1);
});

// The board's key that a key event is, or undefined.
function boardKey(event) {
  if (event.altKey || event.ctrlKey || event.metaKey) return undefined;
  const key = event.key.length === 1 ? event.key.toLowerCase() : event.key;
  const named = key === ' ' || key === 'Enter' ? 'press' : key;
  return boardKeys.includes(named) ? named : undefined;
}

// The keys that only ask for words.
const asking = ['s', 'r', 'h', 'F1'];
board.addEventListener('keydown', (event) => {
  const key = boardKey(event);
  // The grid itself has the focus only on the way to the player's cell: its keys are the cell's.
  const cell = event.target === board ? current : event.target.closest('[data-cell]');
  if (key === undefined || !cell) return;
  // Words are asked for from any cell; a move or a press only from the player's own, not from one that
  // a screen reader's reading left the focus on (its arrows are the reader's, at the page's end too).
  if (cell !== current && !asking.includes(key)) return;
  event.preventDefault();
  show(game.boardKey(key, event.repeat, performance.now()));
});

for (const button of document.querySelectorAll('button[data-button]')) {
  button.addEventListener('click', () => show(game.pressButton(Number(button.dataset.button), performance.now())));
  // An arrow key on a button takes the keyboard onto the board, as on the desktop.
  button.addEventListener('keydown', (event) => {
    if (!boardKey(event)?.startsWith('Arrow')) return;
    event.preventDefault();
    show(game.arrowOnButton());
  });
}

// Alt and a button's letter click it wherever the focus is.
document.addEventListener('keydown', (event) => {
  if (!event.altKey || event.ctrlKey || event.metaKey) return;
  // The letter the key shows, as on a French keyboard, whose Q stands where others have A; where Alt
  // turns it into another character, the letter of the key's place.
  const letter = /^[a-z]$/i.test(event.key) ? event.key : event.code.startsWith('Key') ? event.code.slice(3) : event.key;
  const id = game.accessKey(letter, event.repeat);
  if (!id) return;
  event.preventDefault();
  document.getElementById(id).click();
});

// The game is kept in this tab's session after each event, with the cell the keys work on and the
// focus, so that a reload, or a tab the browser discarded and brings back, goes on where it was.
const kept = 'tamblo2-game';
const notice = document.getElementById('notice');
let keeping = 0;
function keep() {
  clearTimeout(keeping);
  keeping = 0;
  try {
    sessionStorage.setItem(kept, JSON.stringify({ game: game.serialise(), current: current.id, focus: document.activeElement?.id }));
    mark.checked = true;
  } catch {}  // storage refused: the game plays on unkept
}
addEventListener('pagehide', keep);
document.addEventListener('visibilitychange', () => document.hidden && keep());

function restore() {
  // What hid the page until now: kept.js's class, and the box checked again by the browser.
  document.documentElement.removeAttribute('class');
  mark.dataset.back = '';
  let text = null;
  try {
    text = sessionStorage.getItem(kept);
  } catch {}
  if (text === null) return;
  let value = null;
  try {
    value = JSON.parse(text);
  } catch {}
  const cursor = Number(document.getElementById(String(value?.current ?? ''))?.dataset.cell ?? 0);
  const refused = game.restore(typeof value?.game === 'string' ? value.game : '', cursor);
  if (refused) {
    // A new game, as at load, and one line that says why.
    notice.textContent = refused;
    notice.hidden = false;
    say(refused);
    keep();
    return;
  }
  show(game.everything());
  const shown = (id) => {
    const element = typeof id === 'string' && id ? document.getElementById(id) : null;
    return element?.checkVisibility() && (element.dataset.cell !== undefined || element.dataset.button !== undefined) ? element : null;
  };
  const cell = shown(value.current);
  if (cell?.dataset.cell !== undefined) makeCurrent(cell);
  shown(value.focus)?.focus();
}
// The page is written in English: in the player's language where the module has it.
show(game.language(navigator.languages ?? [navigator.language]));
restore();

// The board plays from now on.
board.removeAttribute('aria-busy');

// Keeps the page's files, so that it opens and plays without the network after one visit.
navigator.serviceWorker?.register('sw.js').catch(() => {});
