// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// Ticks of a periodic timer counted from a monotonic clock instead of woken up for.
#pragma once

#include <cstdint>

namespace game {

// A tick falls due at every whole interval after start(); take() hands out the ones that have fallen due
// and were not handed out yet. Delivered late but all of them, and none before its time.
class TickCounter {
public:
    void start(std::int64_t nowNs)
    {
        m_startNs = nowNs;
        m_taken = 0;
    }

    std::int64_t take(std::int64_t nowNs, int intervalMs)
    {
        if (intervalMs <= 0 || nowNs <= m_startNs)
            return 0;
        const std::int64_t due = (nowNs - m_startNs) / (std::int64_t{intervalMs} * 1'000'000);
        if (due <= m_taken)
            return 0;  // also a clock read out of order must not hand the same ticks out twice
        const std::int64_t fresh = due - m_taken;
        m_taken = due;
        return fresh;
    }

    std::int64_t taken() const { return m_taken; }

private:
    std::int64_t m_startNs = 0;
    std::int64_t m_taken = 0;
};

}  // namespace game
