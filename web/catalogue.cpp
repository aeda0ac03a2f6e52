// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The page's catalogues: built into the module from po/ (web/catalogues.py), as a table a language,
// each with its plural rule; the language is chosen from the browser's.
#include "game/catalogue.h"
#include "web/catalogues.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

struct Message {
    const char* key;      // the English message, after its context and an EOT where it has one
    const char* strings;  // the translation, each plural form after the last and a zero
    unsigned forms;
};

struct Language {
    const char* name;
    const Message* messages;
    std::size_t count;
    unsigned long (*plural)(unsigned long n);
};

#include "catalogues.inc"

const Language* chosen = nullptr;

// The translation's form `form`, or nullptr where the catalogue has none.
const char* find(std::string_view key, unsigned long form)
{
    if (!chosen)
        return nullptr;
    const Message* end = chosen->messages + chosen->count;
    const Message* m = std::lower_bound(chosen->messages, end, key,
                                        [](const Message& a, std::string_view k) { return std::string_view(a.key) < k; });
    if (m == end || m->key != key || form >= m->forms)
        return nullptr;
    const char* s = m->strings;
    for (unsigned long i = 0; i < form; ++i)
        s += std::strlen(s) + 1;
    return s;
}

const char* plural(std::string_view key, const char* singular, const char* pluralForm, unsigned long n)
{
    const char* found = chosen ? find(key, chosen->plural(n)) : nullptr;
    return found ? found : n == 1 ? singular : pluralForm;
}

std::string withContext(const char* context, const char* msgid)
{
    return std::string(context) + '\004' + msgid;
}

}  // namespace

namespace game::catalogue {

const char* tr(const char* msgid)
{
    const char* found = find(msgid, 0);
    return found ? found : msgid;
}

const char* trc(const char* context, const char* msgid)
{
    const char* found = chosen ? find(withContext(context, msgid), 0) : nullptr;
    return found ? found : msgid;
}

const char* trn(const char* singular, const char* pluralForm, unsigned long n)
{
    return plural(singular, singular, pluralForm, n);
}

const char* trnc(const char* context, const char* singular, const char* pluralForm, unsigned long n)
{
    return chosen ? plural(withContext(context, singular), singular, pluralForm, n) : n == 1 ? singular : pluralForm;
}

bool choose(std::string_view languages)
{
    chosen = nullptr;
    while (!languages.empty()) {
        const std::size_t comma = languages.find(',');
        std::string_view tag = languages.substr(0, comma);
        languages.remove_prefix(comma == std::string_view::npos ? languages.size() : comma + 1);
        while (!tag.empty() && tag.front() == ' ')
            tag.remove_prefix(1);
        // "de-CH" is German where there is no Swiss catalogue; a tag's case means nothing.
        std::string primary(tag.substr(0, tag.find_first_of("-_")));
        std::transform(primary.begin(), primary.end(), primary.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
        if (primary == "en")
            return false;  // the source, which the player prefers to any that comes after
        for (const Language& l : builtIn)
            if (primary == l.name) {
                chosen = &l;
                return true;
            }
    }
    return false;
}

std::string language()
{
    return chosen ? chosen->name : "en";
}

}  // namespace game::catalogue

namespace web {

std::vector<std::string> languages()
{
    std::vector<std::string> names{"en"};
    for (const Language& l : builtIn)
        names.emplace_back(l.name);
    return names;
}

}  // namespace web
