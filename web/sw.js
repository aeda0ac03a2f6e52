// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// Keeps the page's own files, and answers from them: after one visit the page opens and plays without
// the network. Each build of the site has a cache of its own, named by its version, and every file of
// one page load comes from the build its document came from, so a page is never of two builds. The
// site's build writes the files with the digest of each, and the version made from them.
const FILES = {};
const VERSION = '';

const PREFIX = `tamblo2 ${self.registration.scope} `;
const CACHE = PREFIX + VERSION;
// Each page load notes in its build's cache that it is served from there, and when its first file was
// asked for, which shows that the page is there; these keys are no file's.
const NOTES = new URL('.tamblo2-page/', self.registration.scope).href;
// The notes of this worker's life, before they are in their caches.
const servedBy = new Map();
const seen = new Set();
// A page whose load was cut off before its first file is forgotten after this long.
const LOADING_MS = 60_000;

function note(name, id, shown) {
  return caches.open(name).then((cache) => cache.put(NOTES + id, new Response(JSON.stringify({ at: Date.now(), shown }))));
}

async function digest(response) {
  const bytes = new Uint8Array(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
  return Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');
}

// A file as this build has it. On a first visit the browser has just loaded the page's files and keeps
// them in its HTTP cache: those are taken where their digest is this build's, so that a visit fetches each
// file once. Anything else comes from the server past the HTTP cache, whatever its headers allow.
async function fetchOf(name) {
  const names = name === 'index.html' ? ['./', name] : [name];
  for (const n of names) {
    const kept = await fetch(n, { cache: 'only-if-cached', mode: 'same-origin' }).catch(() => null);
    if (kept?.ok && !kept.redirected && (await digest(kept)) === FILES[name]) return kept;
  }
  const fresh = await fetch(name, { cache: 'reload' });
  if (!fresh.ok || (await digest(fresh)) !== FILES[name]) throw new Error(`the server's ${name} is not of build ${VERSION}`);
  // A navigation takes no response that was redirected.
  return fresh.redirected ? new Response(await fresh.blob(), { headers: fresh.headers }) : fresh;
}

// The whole build or nothing: a server that has begun to hold another build fails the install, and the
// next visit tries again.
async function fill() {
  const had = await caches.has(CACHE);
  const cache = await caches.open(CACHE);
  try {
    await Promise.all(Object.keys(FILES).map(async (name) => {
      const response = await fetchOf(name);
      await cache.put(name, response.clone());
      // The page is opened as its folder as much as by its file's name.
      if (name === 'index.html') await cache.put('./', response);
    }));
  } catch (error) {
    if (!had) await caches.delete(CACHE);
    throw error;
  }
}

// Drops the notes of pages that are gone, and every other build's cache that no open page came from. A
// page still loading is not among the clients yet: its note stays until it was shown and is gone.
async function tidy() {
  for (const name of await caches.keys()) {
    if (!name.startsWith(PREFIX)) continue;
    const cache = await caches.open(name);
    const notes = (await cache.keys()).filter((request) => request.url.startsWith(NOTES));
    const open = await Promise.all(notes.map(async (request) => {
      const id = request.url.slice(NOTES.length);
      // Another page's tidying may have taken it already.
      const { at, shown } = await (await cache.match(request))?.json() ?? { at: 0, shown: true };
      if ((await self.clients.get(id)) || (!shown && Date.now() - at < LOADING_MS)) return true;
      servedBy.delete(id);
      await cache.delete(request);
      return false;
    }));
    if (name !== CACHE && !open.includes(true)) await caches.delete(name);
  }
}

// The cache a page's files come from: the one its document came from, which an older worker may have
// noted; none for a page that was loaded from the network.
async function cacheOf(clientId) {
  if (!clientId) return null;
  if (!servedBy.has(clientId)) {
    for (const name of await caches.keys()) {
      if (name.startsWith(PREFIX) && (await (await caches.open(name)).match(NOTES + clientId))) servedBy.set(clientId, name);
    }
  }
  return servedBy.get(clientId) ?? null;
}

async function answer(name, request) {
  const kept = name && (await (await caches.open(name)).match(request, { ignoreSearch: true }));
  return kept || fetch(request);
}

// The page as this worker serves it reads kept.js before its body, as it comes from the cache at no
// cost: a reload with a game kept then draws no new game first. The network's page, which a first visit
// gets with nothing kept, does not wait for it.
// The network's own tag for it goes, whatever attributes the page gives it.
const KEPT = /<script src="kept\.js"[^>]*><\/script>\n?/;
async function keptFirst(response) {
  if (!response.headers.get('Content-Type')?.startsWith('text/html')) return response;
  const text = (await response.text()).replace(KEPT, '').replace('</head>', '<script src="kept.js"></script>\n</head>');
  // The length that the server sent is not this text's.
  const headers = new Headers(response.headers);
  headers.delete('Content-Length');
  return new Response(text, { status: response.status, statusText: response.statusText, headers });
}

self.addEventListener('install', (event) => {
  event.waitUntil(fill().then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(tidy().then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET') return;
  if (request.mode === 'navigate') {
    // A new page load is served from the newest build, and its files after it. The note is made first: a
    // newer worker may take over while the page loads.
    const id = event.resultingClientId;
    if (id) servedBy.set(id, CACHE);
    const noted = id ? note(CACHE, id, false) : Promise.resolve();
    event.respondWith(noted.then(() => answer(CACHE, request)).then(keptFirst));
    event.waitUntil(noted.then(tidy));
    return;
  }
  const id = event.clientId;
  const name = cacheOf(id);
  event.respondWith(name.then((n) => answer(n, request)));
  event.waitUntil(name.then((n) => {
    if (!n || seen.has(id)) return undefined;
    seen.add(id);
    return note(n, id, true);
  }));
});
