// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// Debian's chromium and firefox-esr under puppeteer-core, kept to this machine: the tests and the
// benchmark start them here. A browser is found from TAMBLO_CHROMIUM or TAMBLO_FIREFOX, else on the PATH.
import { accessSync, constants } from 'node:fs';
import path from 'node:path';

import { needBrowser, needTools } from './needs.mjs';

const names = { chromium: ['chromium', 'chromium-browser'], firefox: ['firefox-esr', 'firefox'] };
const settings = { chromium: 'TAMBLO_CHROMIUM', firefox: 'TAMBLO_FIREFOX' };

export function findBrowser(kind) {
  if (process.env[settings[kind]]) return process.env[settings[kind]];
  for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
    for (const name of names[kind]) {
      const file = path.join(dir, name);
      try {
        accessSync(file, constants.X_OK);
        return file;
      } catch {}
    }
  }
  return null;
}

// Firefox asks the network for much of its own; every address but this machine's goes to a proxy port
// that nothing listens on, and the services that would ask are off.
const firefoxPrefs = {
  'network.proxy.type': 1,
  'network.proxy.http': '127.0.0.1',
  'network.proxy.http_port': 1,
  'network.proxy.ssl': '127.0.0.1',
  'network.proxy.ssl_port': 1,
  'network.proxy.socks_remote_dns': true,
  'network.proxy.no_proxies_on': '127.0.0.1',
  'network.proxy.allow_hijacking_localhost': false,
  'network.proxy.failover_direct': false,
  'network.trr.mode': 5,
  'network.dns.disablePrefetch': true,
  'network.prefetch-next': false,
  'network.predictor.enabled': false,
  'network.http.speculative-parallel-limit': 0,
  'network.connectivity-service.enabled': false,
  'network.captive-portal-service.enabled': false,
  'browser.safebrowsing.malware.enabled': false,
  'browser.safebrowsing.phishing.enabled': false,
  'browser.safebrowsing.downloads.remote.enabled': false,
  'browser.region.network.url': '',
  'browser.search.update': false,
  'app.update.auto': false,
  'app.normandy.enabled': false,
  'datareporting.healthreport.uploadEnabled': false,
  'toolkit.telemetry.enabled': false,
  'extensions.update.enabled': false,
  'extensions.getAddons.cache.enabled': false,
};

// Ends the process with a line where the test tools or the browser are missing or too old.
export async function needLaunch(kind) {
  needTools();
  await needBrowser(kind, findBrowser(kind), names[kind]);
}

// Resolves to the browser, or throws where it cannot start; `language`, where given, is the one the
// browser tells pages the user reads (navigator.languages), as its settings would make it.
export async function launch(kind, { language = null } = {}) {
  const executablePath = findBrowser(kind);
  if (!executablePath) throw new Error(`no ${names[kind].join(' or ')} on the PATH, nor ${settings[kind]} set`);
  const { default: puppeteer } = await import('puppeteer-core');
  if (kind === 'chromium') {
    return puppeteer.launch({
      browser: 'chrome',
      executablePath,
      headless: true,
      args: [
        // No name resolves but this machine's address: Chromium's own services ask for theirs.
        '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
        '--disable-domain-reliability',
        '--disable-client-side-phishing-detection',
        // Root cannot have Chromium's sandbox.
        ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
        ...(language ? [`--lang=${language}`, `--accept-lang=${language}`] : []),
      ],
      ...(language ? { env: { ...process.env, LANGUAGE: language } } : {}),
    });
  }
  const prefs = language ? { ...firefoxPrefs, 'intl.accept_languages': language } : firefoxPrefs;
  return puppeteer.launch({ browser: 'firefox', executablePath, headless: true, extraPrefsFirefox: prefs });
}
