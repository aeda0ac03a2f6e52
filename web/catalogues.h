// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The languages built into the page's module, English first: game::catalogue::choose() takes each.
#pragma once

#include <string>
#include <vector>

namespace web {

std::vector<std::string> languages();
// Every message of every catalogue, its English and its translations, one after the other: the
// characters of all the page may show or say in any language.
std::string everyMessage();

}  // namespace web
