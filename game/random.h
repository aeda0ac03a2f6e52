// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The random source of the blocked-cell draw and of the timer: values in [0, 1), never seeded.
#pragma once

#include <cstdint>

namespace game {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // The next value r of the sequence, 0 <= r < 1.
    virtual float next() = 0;
};

// A PCG32 generator (permuted 64-bit congruential) that starts from the same state at every start of
// the program. Each value takes its top 24 bits, so it is a multiple of 2^-24 below 1 by construction.
class Generator final : public RandomSource {
public:
    float next() override;

private:
    std::uint32_t nextBits();  // the next 32 random bits

    std::uint64_t m_state = 0x853C49E6748FEA9BULL;
    static constexpr std::uint64_t increment = 0xDA3E39CB94B95BDBULL;
};

}  // namespace game
