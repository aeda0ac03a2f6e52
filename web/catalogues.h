// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The languages built into the page's module, English first: game::catalogue::choose() takes each.
#pragma once

#include <string>
#include <vector>

namespace web {

std::vector<std::string> languages();

}  // namespace web
