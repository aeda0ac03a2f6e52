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
    // Moves the sequence on by n values, exactly as n calls of next() would; n <= 0 moves nothing.
    virtual void discard(std::int64_t n)
    {
        for (; n > 0; --n)
            next();
    }
};

// A PCG32 generator (permuted 64-bit congruential) that starts from the same state at every start of
// the program. Each value takes its top 24 bits, so it is a multiple of 2^-24 below 1 by construction.
class Generator final : public RandomSource {
public:
    float next() override;
    // In O(log n) steps, so that a week of timer ticks costs no more than a second of them.
    void discard(std::int64_t n) override;

    // Equal generators stand at the same place of the sequence.
    bool operator==(const Generator& other) const { return m_state == other.m_state; }

private:
    std::uint32_t nextBits();  // the next 32 random bits

    std::uint64_t m_state = 0x853C49E6748FEA9BULL;
    static constexpr std::uint64_t multiplier = 6364136223846793005ULL;
    static constexpr std::uint64_t increment = 0xDA3E39CB94B95BDBULL;
};

}  // namespace game
