// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// Where this tab kept a game, the page stays blank until the game is back, rather than drawing a new
// game first. The service worker's copy of the page reads this before the body, and so before the page
// is drawn; the network's, on a first visit with nothing kept, reads it whenever it comes, and waits
// for nothing. The module script would come too late for that.
try {
  if (sessionStorage.getItem('tamblo2-game') !== null) document.documentElement.className = 'kept';
} catch {}  // no storage: nothing kept

// The game's module is asked for once the page's first frame is drawn, so that its files do not
// compete with the fonts for the first paint; at once where no frame comes first.
const start = () => {
  const module = document.createElement('script');
  module.type = 'module';
  module.src = 'tamblo.mjs';
  document.head.append(module);
};
if (document.documentElement.className === 'kept' || document.visibilityState !== 'visible') start();
else requestAnimationFrame(() => setTimeout(start));
