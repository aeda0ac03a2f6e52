// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The messages in the player's language, from the catalogues under po/. The English text is the key; a
// message without a translation is its English. Placeholders are named, "{level}", so that a
// translation may put them in any order.
//
// The sources mark their messages with these four calls (xgettext's keywords tr, trc, trn, trnc) and
// form/ marks the captions it holds as data with N_.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace game::catalogue {

// The catalogues' gettext domain, and the name of their files: LANG/LC_MESSAGES/tamblo2.mo.
inline constexpr char domain[] = "tamblo2";

const char* tr(const char* msgid);
// With a context, where the same English says different things.
const char* trc(const char* context, const char* msgid);
// By the language's own plural rule for n; English has two forms.
const char* trn(const char* singular, const char* plural, unsigned long n);
const char* trnc(const char* context, const char* singular, const char* plural, unsigned long n);

// The desktop: the language as GNU programs find it (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), from the
// catalogues in `directory` (LANG/LC_MESSAGES/tamblo2.mo). Until it is called, every message is English.
void open(const char* directory);

// The page: the first of the browser's languages, best first ("de-CH,de,en"), that has a catalogue
// built in, or English. Returns whether one was found.
bool choose(std::string_view languages);

// The language of the messages, as the catalogue names it ("de"), or "en" where none is in use.
std::string language();

// The pattern with each "{name}" replaced by its value; "{{" is a brace itself. An unknown name stays as
// it is written, so that a fault in a translation shows rather than loses words.
using Values = std::initializer_list<std::pair<std::string_view, std::string_view>>;
std::string fill(std::string_view pattern, Values values);

}  // namespace game::catalogue
