// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The random source of the blocked-cell draw and of the timer: values in [0, 1), never seeded.
#pragma once

#include <cstdint>
#include <memory>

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
    // A source of its own that goes on as this one would: a copied game draws what the original draws.
    virtual std::unique_ptr<RandomSource> clone() const = 0;
    // Whether `other` is a source of the same kind that stands at the same place, so that both go on alike.
    virtual bool sameAs(const RandomSource& other) const = 0;
};

// A PCG32 generator (permuted 64-bit congruential) that starts from the same state at every start of
// the program. Each value takes its top 24 bits, so it is a multiple of 2^-24 below 1 by construction.
class Generator final : public RandomSource {
public:
    Generator() = default;
    // At a place of the sequence that state() told; every 64-bit state is one.
    explicit Generator(std::uint64_t state) : m_state(state) {}

    float next() override;
    // In O(log n) steps, so that a week of timer ticks costs no more than a second of them.
    void discard(std::int64_t n) override;
    std::unique_ptr<RandomSource> clone() const override { return std::make_unique<Generator>(*this); }
    bool sameAs(const RandomSource& other) const override;

    std::uint64_t state() const { return m_state; }
    // Equal generators stand at the same place of the sequence.
    bool operator==(const Generator& other) const { return m_state == other.m_state; }

private:
    std::uint32_t nextBits();  // the next 32 random bits

    std::uint64_t m_state = 0x853C49E6748FEA9BULL;
    static constexpr std::uint64_t multiplier = 6364136223846793005ULL;
    static constexpr std::uint64_t increment = 0xDA3E39CB94B95BDBULL;
};

// A source held as a value: copying it copies the source, comparing compares where the sources stand.
// One moved from holds none, and can still be copied, compared and assigned to.
class Random {
public:
    explicit Random(std::unique_ptr<RandomSource> source) : m_source(std::move(source)) {}
    Random(const Random& other) : m_source(other.m_source ? other.m_source->clone() : nullptr) {}
    Random& operator=(const Random& other)
    {
        if (this != &other)
            m_source = other.m_source ? other.m_source->clone() : nullptr;
        return *this;
    }
    Random(Random&&) noexcept = default;
    Random& operator=(Random&&) noexcept = default;

    float next() { return m_source->next(); }
    void discard(std::int64_t n) { m_source->discard(n); }
    const RandomSource& source() const { return *m_source; }

    bool operator==(const Random& other) const
    {
        return m_source && other.m_source ? m_source->sameAs(*other.m_source) : m_source == other.m_source;
    }

private:
    std::unique_ptr<RandomSource> m_source;
};

}  // namespace game
