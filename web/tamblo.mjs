// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The page's script: hands every click and key to the game and shows what the game says it changed.
// It decides nothing of the game: the module gives the updates, the focus and the words.
import { instantiate, parse } from './api.mjs';

const game = await instantiate(fetch('tamblo.wasm'));
game.start(performance.now());

const board = document.getElementById('g-board');
const announcer = document.getElementById('announcer');
const rows = [...board.querySelectorAll('[role=row]')];
// The one cell in the Tab chain: the arrow keys move it, Space and Enter press it.
let current = board.querySelector('[tabindex="0"]');

function say(text) {
  // A new text node each time, so that the same words twice are read twice.
  announcer.replaceChildren(text);
}

function makeCurrent(cell) {
  current.tabIndex = -1;
  cell.tabIndex = 0;
  current = cell;
}

function focusOn(element, speaking) {
  if (element.dataset.cell !== undefined) makeCurrent(element);
  if (document.activeElement !== element) element.focus();
  // A name that changes under the focus is not read again by itself.
  else if (!speaking) say(element.getAttribute('aria-label') ?? element.textContent);
}

function show(updates) {
  let focus = null;
  const said = [];
  for (const [op, id, value] of parse(updates)) {
    if (op === 'say') {
      said.push(value);
      continue;
    }
    const element = document.getElementById(id);
    switch (op) {
      case 'text': element.textContent = value; break;
      case 'fg': element.style.color = value; break;
      case 'bg': element.style.backgroundColor = value; break;
      case 'shown': element.hidden = value === '0'; break;
      case 'name': element.setAttribute('aria-label', value); break;
      case 'focus': focus = element; break;
    }
  }
  // The focus first: a screen reader reads where it lands, and then the words.
  if (focus) focusOn(focus, said.length > 0);
  if (said.length) say(said.join(' '));
  rowInSight(false);
  // Kept once the event's task is done, so that the click is no slower for it.
  keeping ||= setTimeout(keep);
  notice.hidden = true;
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

board.addEventListener('click', (event) => {
  const cell = event.target.closest('[data-cell]');
  if (!cell) return;
  makeCurrent(cell);
  show(game.pressCell(Number(cell.dataset.cell), performance.now()));
});

// A cell that gets the focus otherwise, from a screen reader say, is the one the keys work on.
board.addEventListener('focusin', (event) => {
  const cell = event.target.closest('[data-cell]');
  if (cell) makeCurrent(cell);
});

// The cell an arrow key leads to, or null at the board's edge.
function neighbour(cell, key) {
  const row = cell.parentElement;
  const column = [...row.children].indexOf(cell);
  switch (key) {
    case 'ArrowLeft': return cell.previousElementSibling;
    case 'ArrowRight': return cell.nextElementSibling;
    case 'ArrowUp': return rows[rows.indexOf(row) - 1]?.children[column] ?? null;
    case 'ArrowDown': return rows[rows.indexOf(row) + 1]?.children[column] ?? null;
  }
  return undefined;
}

board.addEventListener('keydown', (event) => {
  if (event.altKey || event.ctrlKey || event.metaKey || !event.target.closest('[data-cell]')) return;
  const next = neighbour(current, event.key);
  if (next !== undefined) {
    event.preventDefault();
    if (next) {
      makeCurrent(next);
      next.focus();
    } else if (!event.repeat) {
      say(game.edge());
    }
    return;
  }
  const key = event.key.toLowerCase();
  if (key === ' ' || key === 'enter') {
    event.preventDefault();
    if (!event.repeat) current.click();
  } else if (key === 's') {
    say(game.status());
  } else if (key === 'r') {
    say(game.reachable());
  }
});

for (const button of document.querySelectorAll('button[data-button]')) {
  button.addEventListener('click', () => show(game.pressButton(Number(button.dataset.button), performance.now())));
  // An arrow key on a button takes the keyboard onto the board, as on the desktop.
  button.addEventListener('keydown', (event) => {
    if (neighbour(current, event.key) === undefined || event.altKey || event.ctrlKey || event.metaKey) return;
    event.preventDefault();
    current.focus();
  });
}

// Alt and a button's letter click it wherever the focus is.
document.addEventListener('keydown', (event) => {
  if (!event.altKey || event.ctrlKey || event.metaKey) return;
  // The key's letter, which Alt may turn into another character on some keyboards.
  const letter = event.code.startsWith('Key') ? event.code.slice(3) : event.key;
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
  } catch {}  // storage refused: the game plays on unkept
}
addEventListener('pagehide', keep);
document.addEventListener('visibilitychange', () => document.hidden && keep());

function restore() {
  let text = null;
  try {
    text = sessionStorage.getItem(kept);
  } catch {}
  if (text === null) return;
  let value = null;
  try {
    value = JSON.parse(text);
  } catch {}
  const refused = game.restore(typeof value?.game === 'string' ? value.game : '');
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
restore();

// The board plays from now on.
board.removeAttribute('aria-busy');

// Keeps the page's files, so that it opens and plays without the network after one visit.
navigator.serviceWorker?.register('sw.js').catch(() => {});
