// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The page's figures, in headless Chromium against the desktop program in the same run: what the page
// loads (gzip), navigation to the board and its text drawn alternating with the desktop's exec to its
// first complete paint, a click's handler, and the script time over an idle.
// Usage: node page.mjs SITE FIRST_PAINT PROGRAM TOUR [--runs N] [--idle SECONDS]
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';

import { serve } from '../serve.mjs';
import { launch, needLaunch } from '../tests/browsers.mjs';
import { needSite } from '../tests/needs.mjs';

const [site, firstPaint, program, tourProgram] = process.argv.slice(2, 6);
const option = (name, fallback) => {
  const at = process.argv.indexOf(name);
  return at > 0 ? Number(process.argv[at + 1]) : fallback;
};
const runs = option('--runs', 31), idleSeconds = option('--idle', 10);
if (!tourProgram) {
  console.error('usage: node page.mjs SITE FIRST_PAINT PROGRAM TOUR [--runs N] [--idle SECONDS]');
  process.exit(2);
}

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const ms = (x) => x.toFixed(1);

needSite(site);
await needLaunch('chromium');
const server = await serve(site);
const browser = await launch('chromium');
try {
  // A first visit in a context of its own: nothing cached, no service worker yet.
  const visit = async (measure) => {
    const context = await browser.createBrowserContext();
    try {
      const page = await context.newPage();
      // Drawn: when the frame that shows the last of the captions was presented, as Chromium's element
      // timing tells it of each caption marked while it is parsed; and the first paint, of the board.
      await page.evaluateOnNewDocument(() => {
        new MutationObserver((changes) => {
          for (const change of changes) {
            for (const node of change.addedNodes) if (node.classList?.contains('label')) node.setAttribute('elementtiming', node.id);
          }
        }).observe(document, { childList: true, subtree: true });
        const painted = new Map();
        window.drawnAt = new Promise((resolve) => {
          const check = () => {
            const shown = [...document.querySelectorAll('.label')].filter((e) => e.checkVisibility() && e.textContent.trim());
            const first = performance.getEntriesByType('paint')[0];
            if (document.readyState !== 'loading' && first && shown.every((e) => painted.has(e.id))) resolve(Math.max(first.startTime, ...painted.values()));
          };
          new PerformanceObserver((list) => {
            for (const entry of list.getEntries()) painted.set(entry.identifier, entry.renderTime);
            check();
          }).observe({ type: 'element', buffered: true });
          new PerformanceObserver(check).observe({ type: 'paint', buffered: true });
        });
      });
      await page.goto(server.url);
      return await measure(page);
    } finally {
      await context.close();
    }
  };

  console.log('== What the page loads on a first visit, gzip -9');
  server.requests.length = 0;
  await visit((page) => page.waitForFunction(() => navigator.serviceWorker.controller));
  const files = [...new Set(server.requests.map((p) => (p.endsWith('/') ? `${p}index.html` : p)))];
  let total = 0;
  for (const file of files) {
    const bytes = gzipSync(readFileSync(path.join(site, file)), { level: 9 }).length;
    total += bytes;
    console.log(`   ${file.padEnd(24)} ${String(bytes).padStart(6)}`);
  }
  console.log(`   all ${files.length} files: ${total} bytes, ${(total / 1024).toFixed(1)} KiB (budget 150 KiB)`);

  console.log(`== Navigation to the board and its text drawn, Chromium, against the desktop's exec to first paint, ms (${runs} runs each, alternating)`);
  const page = [], desktop = [];
  const paint = () => Number(execFileSync(firstPaint, [program], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }).trim().split('\n')[0]);
  paint();  // the caches warmed once for both
  await visit((p) => p.evaluate(() => window.drawnAt));
  for (let i = 0; i < runs; ++i) {
    desktop.push(paint());
    page.push(await visit((p) => p.evaluate(() => window.drawnAt)));
  }
  console.log(`   median: page ${ms(median(page))}, desktop ${ms(median(desktop))}; ratio ${(median(page) / median(desktop)).toFixed(2)} (budget 1)`);
  console.log(`   fastest: page ${ms(Math.min(...page))}, desktop ${ms(Math.min(...desktop))}`);

  console.log('== A click\'s handler in the page: the event, the game, the elements brought up to date, ms');
  const handler = await visit(async (p) => {
    await p.waitForFunction(() => !document.getElementById('g-board').hasAttribute('aria-busy'));
    // From the click's arrival at the window to its end there: the page's handler and all it does.
    await p.evaluate(() => {
      window.handled = [];
      let start = 0;
      addEventListener('click', () => { start = performance.now(); }, { capture: true });
      addEventListener('click', () => window.handled.push(performance.now() - start));
    });
    const tour = execFileSync(tourProgram, ['0'], { encoding: 'utf8' }).trim().split('\n');
    for (const cell of tour) await p.click(`#Lblruutu-${cell}`);
    return p.evaluate(() => window.handled);
  });
  console.log(`   median ${ms(median(handler))} over a tour of ${handler.length} clicks, the most ${ms(Math.max(...handler))} (budget: median 1)`);

  console.log(`== Script time while the page is left alone for ${idleSeconds} s, ms`);
  const idle = await visit(async (p) => {
    await p.waitForFunction(() => navigator.serviceWorker.controller);
    await p.click('#Lblruutu-45');
    const script = async () => (await p.metrics()).ScriptDuration * 1000;
    const before = await script();
    await new Promise((r) => setTimeout(r, idleSeconds * 1000));
    return (await script()) - before;
  });
  console.log(`   ${ms(idle)} (budget 0)`);
} finally {
  await browser.close();
  await server.close();
}
