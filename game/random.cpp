// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The fixed pseudo-random sequence.
#include "game/random.h"

namespace game {

std::uint32_t Generator::nextBits()
{
    const std::uint64_t old = m_state;
    m_state = old * multiplier + increment;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Generator::next()
{
    // 24 bits fit a float's significand exactly, so the largest value is 1 - 2^-24.
    return static_cast<float>(nextBits() >> 8) * 0x1p-24f;
}

bool Generator::sameAs(const RandomSource& other) const
{
    const auto* generator = dynamic_cast<const Generator*>(&other);
    return generator && *generator == *this;
}

void Generator::discard(std::int64_t n)
{
    // A step is the affine map x -> m x + c (mod 2^64). Composing a map with itself doubles its steps,
    // so k squarings give 2^k steps, and the binary digits of n pick the ones to apply.
    std::uint64_t accMult = 1, accPlus = 0;
    std::uint64_t curMult = multiplier, curPlus = increment;
    for (auto steps = static_cast<std::uint64_t>(n > 0 ? n : 0); steps > 0; steps >>= 1) {
        if (steps & 1u) {
            accMult *= curMult;
            accPlus = accPlus * curMult + curPlus;
        }
        curPlus = (curMult + 1) * curPlus;
        curMult *= curMult;
    }
    m_state = accMult * m_state + accPlus;
}

}  // namespace game
