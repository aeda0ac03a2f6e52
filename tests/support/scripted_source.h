// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The tests' one random source: the draws they script, then a sequence of its own.
#pragma once

#include "game/random.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// Hands out the queued values first, then those of the program's Generator, from its start or from a
// seeded place (so that seeded runs differ), or, made strict(), none: a value beyond the queue is then a fault.
// The timer's ticks skip the Generator and never the queue, so the draws queued for a level's start
// stay for it however many ticks fall due before. It counts the values and skips the game took and may
// write each down ("v BITS", "d N" lines, as a replay's record has them). A value, like the game: a copy
// goes on alike, and two compare equal where they would hand out the same.
class ScriptedSource final : public game::RandomSource {
public:
    ScriptedSource() : m_rest(game::Generator()) {}
    explicit ScriptedSource(std::uint64_t seed) : m_rest(game::Generator(seed)) {}
    static std::unique_ptr<ScriptedSource> strict()
    {
        auto s = std::make_unique<ScriptedSource>();
        s->m_rest.reset();
        return s;
    }

    // The draw value that floor(r * 99) turns into `cell`: the middle of its interval.
    static float valueFor(int cell) { return static_cast<float>((cell + 0.5) / 99.0); }

    void queue(const std::vector<int>& cells)
    {
        for (int cell : cells)
            m_queued.push_back(valueFor(cell));
    }
    void queueValue(float v) { m_queued.push_back(v); }
    void clear() { m_queued.clear(); }
    std::size_t queued() const { return m_queued.size(); }

    std::int64_t taken() const { return m_taken; }
    std::int64_t skipped() const { return m_skipped; }

    void recordEach(bool on) { m_recording = on; }
    std::string takeRecord() { return std::exchange(m_record, std::string()); }
    // Why the game took more than a strict source had, or "".
    const std::string& fault() const { return m_fault; }

    static std::string bitsOf(float v)
    {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        char text[9];
        std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(bits));
        return text;
    }

    float next() override
    {
        ++m_taken;
        float v = 0;
        if (!m_queued.empty()) {
            v = m_queued.front();
            m_queued.pop_front();
        } else if (m_rest) {
            v = m_rest->next();
        } else if (m_fault.empty()) {
            m_fault = "the game took a value the script does not give";
        }
        if (m_recording)
            m_record += "v " + bitsOf(v) + "\n";
        return v;
    }
    void discard(std::int64_t n) override
    {
        if (n <= 0)
            return;
        m_skipped += n;
        if (m_rest)
            m_rest->discard(n);
        if (m_recording)
            m_record += "d " + std::to_string(n) + "\n";
    }
    std::unique_ptr<game::RandomSource> clone() const override { return std::make_unique<ScriptedSource>(*this); }
    bool sameAs(const game::RandomSource& other) const override
    {
        const auto* o = dynamic_cast<const ScriptedSource*>(&other);
        return o && o->m_queued == m_queued && o->m_rest == m_rest;
    }

private:
    std::deque<float> m_queued;
    std::optional<game::Generator> m_rest;
    std::int64_t m_taken = 0, m_skipped = 0;
    bool m_recording = false;
    std::string m_record, m_fault;
};

// A source whose first draws block `cells`, then the program's sequence.
inline std::unique_ptr<ScriptedSource> drawing(const std::vector<int>& cells)
{
    auto source = std::make_unique<ScriptedSource>();
    source->queue(cells);
    return source;
}

}  // namespace testsupport
