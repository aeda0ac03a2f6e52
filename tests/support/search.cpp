// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// Depth-first search with the fewest-onward-moves order first, cut off after a budget of steps.
#include "tests/support/search.h"

#include "game/moverule.h"

#include <algorithm>
#include <stdexcept>

namespace testsupport {

namespace {

// Backtracks over its own copy of the board, where 1 marks a cell blocked or already entered.
// run() enters the start and extend() recurses from there; the path, the best path and the
// remaining budget are shared members that a run uses up, so every search needs a new object.
// longestPath() wraps one search, fullTour() repeats it with other random ties until all 100 cells
// are covered, and planLevel() tries several starts and keeps the longest path.
class PathSearch {
public:
    PathSearch(const Board& cells, long budget, std::mt19937_64* rng) : m_cells(cells), m_budget(budget), m_rng(rng)
    {
        m_goal = freeCount(cells);
    }

    std::vector<int> run(int start)
    {
        // A filled start was never in the free count, so only a free one lowers the goal: 100
        // becomes 99 on an empty board.
        if (m_cells[start] == 0)
            --m_goal;
        m_cells[start] = 1;
        m_path = {start};
        m_best = m_path;
        extend();
        return m_best;
    }

private:
    int onward(int cell) const { return game::freeTargetCount(m_cells, cell); }

    // True once the path covers every free cell or the budget is spent.
    bool extend()
    {
        if (m_path.size() > m_best.size())
            m_best = m_path;
        if (static_cast<int>(m_path.size()) - 1 == m_goal)
            return true;
        // Each call costs one step, so a budget of 1 yields the start alone. Returning true here
        // unwinds the whole recursion with m_best kept.
        if (--m_budget <= 0)
            return true;
        struct Step {
            int cell;
            int degree;
            unsigned tie;
        };
        std::array<Step, 8> steps{};
        int n = 0;
        for (std::int16_t t : game::moveTargets(m_path.back()))
            if (m_cells[t] == 0)
                steps[n++] = {t, onward(t), m_rng ? static_cast<unsigned>((*m_rng)()) : 0u};
        // Without rng all ties are 0, and the stable sort below keeps equal degrees in
        // moveTargets() order.
        auto before = [](const Step& a, const Step& b) {
            return a.degree != b.degree ? a.degree < b.degree : a.tie < b.tie;
        };
        for (int k = 1; k < n; ++k)  // at most eight: an insertion sort
            for (int j = k; j > 0 && before(steps[j], steps[j - 1]); --j)
                std::swap(steps[j], steps[j - 1]);
        for (int k = 0; k < n; ++k) {
            m_cells[steps[k].cell] = 1;
            m_path.push_back(steps[k].cell);
            const bool done = extend();
            // Undone even when the search is finished; the result survives because m_best is a
            // copy.
            m_path.pop_back();
            m_cells[steps[k].cell] = 0;
            if (done)
                return true;
        }
        return false;
    }

    Board m_cells;
    long m_budget;
    std::mt19937_64* m_rng;
    int m_goal = 0;  // free cells left to enter after the start
    std::vector<int> m_path;
    std::vector<int> m_best;
};

}  // namespace

int freeCount(const Board& cells)
{
    return static_cast<int>(std::count(cells.begin(), cells.end(), 0));
}

std::vector<int> longestPath(const Board& cells, int start, long budget, std::mt19937_64* rng)
{
    return PathSearch(cells, budget, rng).run(start);
}

std::vector<int> fullTour(int start, std::mt19937_64& rng)
{
    const Board empty{};
    for (int attempt = 0; attempt < 100; ++attempt) {
        // A search that runs out of budget returns a shorter path; rng has advanced, so the next
        // attempt orders ties differently.
        std::vector<int> tour = longestPath(empty, start, 200000, &rng);
        if (tour.size() == 100)
            return tour;
    }
    throw std::runtime_error("no tour of the board found");
}

std::vector<int> planLevel(const Board& cells, long budgetPerStart, int starts, std::mt19937_64& rng)
{
    std::vector<int> freeCells;
    for (int i = 0; i < 100; ++i)
        if (cells[i] == 0)
            freeCells.push_back(i);
    std::vector<int> best;
    const auto goal = freeCells.size();
    for (int k = 0; k < starts && !freeCells.empty(); ++k) {
        // Later starts are drawn at random and may repeat an earlier one.
        const int start = k == 0 && cells[99] == 0 ? 99 : freeCells[rng() % freeCells.size()];
        std::vector<int> path = longestPath(cells, start, budgetPerStart, &rng);
        if (path.size() > best.size())
            best = std::move(path);
        // The path includes its free start, so equal sizes mean every free cell is covered and no
        // other start can beat it.
        if (best.size() == goal)
            break;
    }
    return best;
}

const std::vector<int>& fixedTour()
{
    static const std::vector<int> path = [] {
        std::mt19937_64 rng(2026);
        return fullTour(99, rng);
    }();
    return path;
}

}  // namespace testsupport
