// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The desktop's catalogues: GNU gettext, as glibc has it, reading the compiled .mo files.
#include "game/catalogue.h"

#include <libintl.h>

#include <clocale>
#include <cstring>

namespace game::catalogue {

namespace {

// No catalogue in use: every message is its English, without a look-up each time.
bool active = false;

// gettext keeps a context before the message, apart by EOT; where the look-up finds nothing it returns
// the key it was given.
const char* withContext(const char* context, const char* msgid, const char* plural, unsigned long n)
{
    std::string key = std::string(context) + '\004' + msgid;
    const char* found = plural ? dcngettext(domain, key.c_str(), plural, n, LC_MESSAGES)
                               : dcgettext(domain, key.c_str(), LC_MESSAGES);
    if (found != key.c_str())
        return found;
    return plural && n != 1 ? plural : msgid;
}

}  // namespace

void open(const char* directory)
{
    std::setlocale(LC_ALL, "");
    bindtextdomain(domain, directory);
    bind_textdomain_codeset(domain, "UTF-8");
    // The catalogue's header is the translation of "": empty where no catalogue is found.
    active = *dgettext(domain, "") != '\0';
}

const char* tr(const char* msgid)
{
    return active ? dgettext(domain, msgid) : msgid;
}

const char* trc(const char* context, const char* msgid)
{
    return active ? withContext(context, msgid, nullptr, 1) : msgid;
}

const char* trn(const char* singular, const char* plural, unsigned long n)
{
    return active ? dngettext(domain, singular, plural, n) : n == 1 ? singular : plural;
}

const char* trnc(const char* context, const char* singular, const char* plural, unsigned long n)
{
    return active ? withContext(context, singular, plural, n) : n == 1 ? singular : plural;
}

std::string language()
{
    if (!active)
        return "en";
    const std::string_view header = dgettext(domain, "");
    constexpr std::string_view field = "\nLanguage: ";
    const std::size_t at = header.find(field);
    if (at == std::string_view::npos)
        return "en";
    const std::string_view rest = header.substr(at + field.size());
    return std::string(rest.substr(0, rest.find('\n')));
}

}  // namespace game::catalogue
