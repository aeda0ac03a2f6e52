// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The visible flags that tell the phases of a game apart: the three buttons and "No more moves!".
#pragma once

#include <ostream>

namespace testsupport {

struct Shown {
    bool quit, newGame, next, noMore;
    bool operator==(const Shown&) const = default;
};

// Of the game's records, or of a copy of them taken before an event.
template <class Records>
Shown shownOf(const Records& r)
{
    return {r.Cmdquit.visible(), r.Cmdnew.visible(), r.Cmdnext.visible(), r.Lblnomore.visible()};
}

inline std::ostream& operator<<(std::ostream& os, const Shown& s)
{
    return os << "{quit " << s.quit << ", new game " << s.newGame << ", next level " << s.next << ", no more moves "
              << s.noMore << "}";
}

}  // namespace testsupport
