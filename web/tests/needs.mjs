// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// What the page's tests need beside the native build, checked before any test: the site, the test
// tools from web/package-lock.json and a browser new enough. What tools/web --tests would install but a
// plain build has not yet skips the test; what is there but of the wrong version fails it. Either way
// one line says why, at once (ctest reads "SKIP: " as skipped).
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';

function skip(why) {
  console.log(`SKIP: ${why}`);
  process.exit(0);
}

function fail(why) {
  console.log(`FAIL: ${why}`);
  process.exit(1);
}

export function needSite(site) {
  if (!site || !existsSync(`${site}/tamblo.wasm`) || !existsSync(`${site}/index.html`)) skip(`no site in ${site}: tools/web builds it`);
}

// The test tools at the versions the lock file pins.
export function needTools() {
  const web = new URL('../', import.meta.url);
  const lock = JSON.parse(readFileSync(new URL('package-lock.json', web), 'utf8'));
  for (const name of Object.keys(JSON.parse(readFileSync(new URL('package.json', web), 'utf8')).devDependencies)) {
    const file = new URL(`node_modules/${name}/package.json`, web);
    if (!existsSync(file)) skip(`no ${name} in web/node_modules: tools/web --tests installs the page's test tools`);
    const installed = JSON.parse(readFileSync(file, 'utf8')).version, pinned = lock.packages[`node_modules/${name}`].version;
    if (installed !== pinned) fail(`web/node_modules has ${name} ${installed}, web/package-lock.json pins ${pinned}: tools/web --tests installs it`);
  }
}

// The browser, of at least the version that puppeteer-core is made for: an older one lacks commands that
// it sends (firefox-esr 140 has no emulation.setScreenOrientationOverride, which every viewport asks for).
export async function needBrowser(kind, executable, names) {
  if (!executable) skip(`no ${names.join(' or ')} on the PATH: tools/web --tests installs it`);
  const { PUPPETEER_REVISIONS } = await import('puppeteer-core/internal/revisions.js');
  const least = Number(/\d+/.exec(PUPPETEER_REVISIONS[kind === 'chromium' ? 'chrome' : 'firefox'])[0]);
  let version;
  try {
    version = execFileSync(executable, ['--version'], { encoding: 'utf8', timeout: 30_000, stdio: ['ignore', 'pipe', 'ignore'] }).trim();
  } catch (error) {
    fail(`${executable} --version fails: ${error.message.split('\n')[0]}`);
  }
  const major = Number(/(\d+)\.\d+/.exec(version)?.[1]);
  if (!(major >= least)) fail(`${executable} is ${version}; the page's tests need ${kind === 'chromium' ? 'Chromium' : 'Firefox'} ${least} or later`);
}
