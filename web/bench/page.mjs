// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The page's figures, in headless Chromium: what the page loads (gzip); navigation to the board and
// all its text painted, alternating with a floor page (the same two faces, one line in each) in the same
// run; where the page's first paint goes on a trace, against the floor's; a click's handler; the
// script time over an idle.
// Usage: node page.mjs SITE TOUR [--runs N] [--idle SECONDS]
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { gzipSync } from 'node:zlib';

import { serve } from '../serve.mjs';
import { launch, needLaunch } from '../tests/browsers.mjs';
import { needSite } from '../tests/needs.mjs';

const [site, tourProgram] = process.argv.slice(2, 4);
const option = (name, fallback) => {
  const at = process.argv.indexOf(name);
  return at > 0 ? Number(process.argv[at + 1]) : fallback;
};
const runs = option('--runs', 31), idleSeconds = option('--idle', 10);
if (!tourProgram || tourProgram.startsWith('--')) {
  console.error('usage: node page.mjs SITE TOUR [--runs N] [--idle SECONDS]');
  process.exit(2);
}

// The floor: what any page with these two faces costs, the page's own font rules and preloads, and a
// line of text in each face.
function floorSite() {
  const dir = mkdtempSync(path.join(tmpdir(), 'tamblo2-floor-'));
  mkdirSync(path.join(dir, 'fonts'));
  for (const font of ['table.woff2', 'title.woff2']) copyFileSync(path.join(site, 'fonts', font), path.join(dir, 'fonts', font));
  const html = readFileSync(path.join(site, 'index.html'), 'utf8');
  const faces = html.match(/@font-face\{[^}]*\}/g).join('\n');
  const preloads = html.match(/<link rel="preload"[^>]*>/g).join('\n');
  writeFileSync(path.join(dir, 'index.html'), `<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Floor</title>
${preloads}
<style>${faces}
html{background:#000;color:#fff}.a{font:700 13px "Tamblo Sans"}.b{font:italic 900 96px "Tamblo Display"}</style>
</head>
<body><div id="a" class="label a">Total score: 0</div><div id="b" class="label b">Tamblo II</div></body>
</html>
`);
  return dir;
}

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const ms = (x) => x.toFixed(1);

needSite(site);
await needLaunch('chromium');
const server = await serve(site);
const floorDir = floorSite();
const floorServer = await serve(floorDir);
const browser = await launch('chromium');
try {
  // A first visit in a context of its own: nothing cached, no service worker yet.
  const visit = async (measure, url = server.url, watched = true) => {
    const context = await browser.createBrowserContext();
    try {
      const page = await context.newPage();
      // Drawn: when the frame that shows the last of the captions was presented, as Chromium's element
      // timing tells it of each caption marked while it is parsed; and the first paint, of the board.
      if (watched) await page.evaluateOnNewDocument(() => {
        new MutationObserver((changes) => {
          for (const change of changes) {
            // Those that the page's script puts in later too, which come inside the elements it adds.
            for (const node of change.addedNodes) {
              for (const label of [node, ...(node.querySelectorAll?.('.label') ?? [])]) {
                if (label.classList?.contains('label')) label.setAttribute('elementtiming', label.id);
              }
            }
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
      return await measure(page, () => page.goto(url));
    } finally {
      await context.close();
    }
  };

  console.log('== What the page loads on a first visit, gzip -9');
  server.requests.length = 0;
  await visit(async (page, go) => {
    await go();
    await page.waitForFunction(() => navigator.serviceWorker.controller);
  });
  const files = [...new Set(server.requests.map((p) => (p.endsWith('/') ? `${p}index.html` : p)))];
  let total = 0;
  for (const file of files) {
    const bytes = gzipSync(readFileSync(path.join(site, file)), { level: 9 }).length;
    total += bytes;
    console.log(`   ${file.padEnd(24)} ${String(bytes).padStart(6)}`);
  }
  console.log(`   all ${files.length} files: ${total} bytes, ${(total / 1024).toFixed(1)} KiB (budget 150 KiB)`);

  console.log(`== Navigation to the board and all its text painted, Chromium, against the floor page, ms (${runs} runs each, alternating)`);
  const drawn = (url) => visit(async (p, go) => {
    await go();
    return p.evaluate(() => window.drawnAt);
  }, url);
  const page = [], floor = [];
  await drawn(floorServer.url);  // the caches warmed once for both
  await drawn(server.url);
  for (let i = 0; i < runs; ++i) {
    floor.push(await drawn(floorServer.url));
    page.push(await drawn(server.url));
  }
  console.log(`   median: page ${ms(median(page))}, floor ${ms(median(floor))}; ratio ${(median(page) / median(floor)).toFixed(2)} (budget 1.25)`);
  console.log(`   fastest: page ${ms(Math.min(...page))}, floor ${ms(Math.min(...floor))}`);

  console.log(`== The renderer's own work from navigation to the first paint, on a trace, thread time, ms (median of ${Math.max(1, Math.min(runs, 9))})`);
  const parts = { parse: ['ParseHTML'], style: ['UpdateLayoutTree'], layout: ['Layout'], paint: ['PrePaint', 'Paint', 'Layerize'], script: ['EvaluateScript', 'v8.compileModule', 'v8.evaluateModule', 'FunctionCall'] };
  const traced = (url) => visit(async (p, go) => {
    await p.tracing.start({ categories: ['devtools.timeline', 'blink.user_timing', 'v8', 'disabled-by-default-devtools.timeline'] });
    await go();
    // Nothing of the benchmark's own runs in the page here: the first paint, as the page tells it.
    const at = await p.evaluate(() => new Promise((resolve) => new PerformanceObserver((list) => resolve(list.getEntries()[0].startTime)).observe({ type: 'paint', buffered: true })));
    const events = JSON.parse(Buffer.from(await p.tracing.stop()).toString()).traceEvents;
    // The page's main thread: the one that parsed it.
    const parsed = events.find((e) => e.name === 'ParseHTML' && e.args?.beginData?.url?.startsWith(url));
    const start = events.find((e) => e.name === 'navigationStart' && e.pid === parsed.pid && e.args?.data?.documentLoaderURL?.startsWith(url)) ?? events.find((e) => e.name === 'navigationStart' && e.pid === parsed.pid);
    const end = start.ts + at * 1000;
    const own = events.filter((e) => e.ph === 'X' && e.pid === parsed.pid && e.tid === parsed.tid && e.ts >= start.ts && e.ts < end).sort((a, b) => a.ts - b.ts);
    const sums = Object.fromEntries(Object.keys(parts).map((k) => [k, 0]));
    let until = 0;
    for (const e of own) {
      const part = Object.keys(parts).find((k) => parts[k].includes(e.name));
      // What one counted event does inside it is counted with it; the thread's own time, which other
      // processes on the machine take less from than from the wall clock.
      if (!part || e.ts < until) continue;
      sums[part] += (e.tdur ?? e.dur ?? 0) / 1000;
      until = e.ts + (e.dur ?? 0);
    }
    return sums;
  }, url, false);
  const traces = { page: [], floor: [] };
  for (let i = 0; i < Math.max(1, Math.min(runs, 9)); ++i) {
    traces.page.push(await traced(server.url));
    traces.floor.push(await traced(floorServer.url));
  }
  for (const [name, rounds] of Object.entries(traces)) {
    const each = Object.fromEntries(Object.keys(parts).map((k) => [k, median(rounds.map((r) => r[k]))]));
    const work = median(rounds.map((r) => r.parse + r.style + r.layout + r.paint));
    console.log(`   ${name}: parse, style, layout and paint ${ms(work)}${name === 'page' ? ' (budget 10)' : ''}: parse ${ms(each.parse)}, style ${ms(each.style)}, layout ${ms(each.layout)}, paint ${ms(each.paint)}; script ${ms(each.script)}`);
  }

  console.log('== A click\'s handler in the page: the event, the game, the elements brought up to date, ms');
  const handler = await visit(async (p, go) => {
    await go();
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
  const idle = await visit(async (p, go) => {
    await go();
    await p.waitForFunction(() => navigator.serviceWorker.controller);
    // The click's work ends with the game kept, just after its handler, and its words taken off the
    // live region a second later: idle is what follows that.
    const kept = await p.evaluate(() => sessionStorage.getItem('tamblo2-game'));
    await p.click('#Lblruutu-45');
    await p.waitForFunction((before) => sessionStorage.getItem('tamblo2-game') !== before, {}, kept);
    await p.waitForFunction(() => !document.getElementById('announcer').textContent, { polling: 'mutation' });
    const script = async () => (await p.metrics()).ScriptDuration * 1000;
    const before = await script();
    await new Promise((r) => setTimeout(r, idleSeconds * 1000));
    return (await script()) - before;
  });
  console.log(`   ${ms(idle)} (budget 0)`);
} finally {
  await browser.close();
  await server.close();
  await floorServer.close();
  rmSync(floorDir, { recursive: true, force: true });
}
