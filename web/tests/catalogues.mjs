// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The catalogues as web/catalogues.py wrote them for the tests (TAMBLO_CATALOGUES): what a word must be
// in a language, from po/ itself rather than from the module under test.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';

const catalogues = JSON.parse(readFileSync(process.env.TAMBLO_CATALOGUES, 'utf8'));

// The translation of a message ("context\u0004message" where it has one), its placeholders filled;
// with n, the plural form the language's rule gives n.
export function say(language, msgid, values = {}, n = null) {
  const { plural, messages } = catalogues[language];
  const forms = messages[msgid];
  assert.ok(forms, `${language} has no ${JSON.stringify(msgid)}`);
  // The catalogues' plural rules are expressions of n that JavaScript reads as C does.
  const form = n === null ? 0 : Number(new Function('n', `return ${plural};`)(n));
  return forms[form].replace(/\{(\w+)\}/g, (_, name) => String(values[name]));
}
