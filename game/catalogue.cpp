// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// What both front ends' catalogues share: the placeholders of a message filled.
#include "game/catalogue.h"

namespace game::catalogue {

std::string fill(std::string_view pattern, Values values)
{
    std::string text;
    text.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
            text += '{';
            ++i;
            continue;
        }
        const std::size_t end = c == '{' ? pattern.find('}', i) : std::string_view::npos;
        if (end != std::string_view::npos) {
            const std::string_view name = pattern.substr(i + 1, end - i - 1);
            const auto* v = values.begin();
            while (v != values.end() && v->first != name)
                ++v;
            if (v != values.end()) {
                text += v->second;
                i = end;
                continue;
            }
        }
        text += c;
    }
    return text;
}

}  // namespace game::catalogue
