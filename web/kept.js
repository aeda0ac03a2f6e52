// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// Before the page's body is read, and so before it is drawn: where this tab kept a game, the page stays
// blank until the game is back, rather than drawing a new game first. The module script comes too late.
try {
  if (sessionStorage.getItem('tamblo2-game') !== null) document.documentElement.className = 'kept';
} catch {}  // no storage: nothing kept
