// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The fixed pseudo-random sequence.
#include "game/random.h"

namespace game {

std::uint32_t Generator::nextBits()
{
    const std::uint64_t old = m_state;
    m_state = old * 6364136223846793005ULL + increment;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Generator::next()
{
    // 24 bits fit a float's significand exactly, so the largest value is 1 - 2^-24.
    return static_cast<float>(nextBits() >> 8) * 0x1p-24f;
}

}  // namespace game
