// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The invariants of the fields, the board, the captions, the buttons and the level table.
#include "tests/support/checker.h"

#include "game/moverule.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <sstream>

namespace testsupport {

using game::Control;
using layout::buttonFace;
using layout::green;
using layout::red;
using layout::yellow;

namespace {

enum Property : unsigned { Caption = 1, Fore = 2, Back = 4, Enabled = 8, Visible = 16 };

// Written out here rather than taken from the game, so that a wrong format shows.
std::string numberText(int value)
{
    return (value >= 0 ? " " : "") + std::to_string(value);
}

template <std::size_t N>
bool isIn(const Control* c, const std::array<Control, N>& a)
{
    const std::less<const Control*> less;
    return !less(c, a.data()) && less(c, a.data() + N);
}

struct Shown {
    bool quit, newGame, next, noMore;
    bool operator==(const Shown&) const = default;
};

template <class Set>
Shown visibleOf(const Set& s)
{
    return {s.Cmdquit.visible(), s.Cmdnew.visible(), s.Cmdnext.visible(), s.Lblnomore.visible()};
}

std::string describe(const Shown& v)
{
    std::ostringstream os;
    os << "{quit " << v.quit << ", new game " << v.newGame << ", next level " << v.next << ", no more moves "
       << v.noMore << "}";
    return os.str();
}

enum class Phase { Playing, LevelWon, GameOver, Quit, None };

Phase phaseOf(const Shown& v)
{
    if (v == Shown{true, false, false, false})
        return Phase::Playing;
    if (v == Shown{false, false, true, false})
        return Phase::LevelWon;
    if (v == Shown{false, true, false, true})
        return Phase::GameOver;
    if (v == Shown{false, true, false, false})
        return Phase::Quit;
    return Phase::None;
}

bool sameLook(const Control& a, const Control& b)
{
    return a.caption() == b.caption() && a.foreColor() == b.foreColor() && a.backColor() == b.backColor()
           && a.enabled() == b.enabled() && a.visible() == b.visible();
}

}  // namespace

const char* eventName(Event e)
{
    switch (e) {
    case Event::Load: return "Form_Load";
    case Event::Cell: return "Lblruutu_Click";
    case Event::NewGame: return "Cmdnew_Click";
    case Event::NextLevel: return "Cmdnext_Click";
    case Event::Quit: return "Cmdquit_Click";
    case Event::Tick: return "Tmr1_Timer";
    case Event::Nothing: return "an access key with no visible button";
    }
    return "?";
}

InvariantChecker::InvariantChecker(const game::Frmtamblo& game) : m_game(game)
{
    const game::Frmtamblo& g = m_game;
    layout::forEachLabel(
        [&](const Control& c) {
            unsigned free = 0;
            if (isIn(&c, g.Lblruutu))
                free = Back | Enabled;
            else if (isIn(&c, g.Lbltaso) || isIn(&c, g.Lblprosentti))
                free = Fore;
            else if (isIn(&c, g.Lblmaara) || (isIn(&c, g.Lblpisteet) && &c != &g.Lblpisteet[20]))
                free = Fore | Caption;
            else if (&c == &g.Lblpisteet[20])
                free = Caption;
            else if (&c == &g.Lblnomore || &c == &g.Lblhigh1)
                free = Visible;
            else if (&c == &g.Lblhigh2)
                free = Visible | Caption;
            m_free.push_back(free);
        },
        g);
    m_before = take();
}

InvariantChecker::Snapshot InvariantChecker::take() const
{
    const game::Frmtamblo& g = m_game;
    Snapshot s;
    s.records = g;
    s.cells = g.cells;
    s.filled = g.filled;
    s.points = g.points;
    s.level = g.level;
    s.position = g.position;
    s.highscore = g.highscore;
    return s;
}

void InvariantChecker::before()
{
    m_before = take();
}

int InvariantChecker::freeTargets(int cell) const
{
    int n = 0;
    for (std::int16_t t : game::moveTargets(cell))
        n += m_game.cells[t] == 0;
    return n;
}

std::string InvariantChecker::after(Event event, int cell)
{
    const game::Frmtamblo& g = m_game;
    std::vector<std::string> faults;
    auto fault = [&](const std::string& f) { faults.push_back(f); };
    ++m_coverage.events;

    if (event == Event::Load ? m_loaded : !m_loaded)
        fault("Form_Load must come once, first");
    m_loaded = true;
    const Shown was = visibleOf(m_before.records);
    if (event == Event::Cell && (cell < 0 || cell > 99 || !m_before.records.Lblruutu[cell].enabled()))
        return "the driver clicked cell " + std::to_string(cell) + ", which is not enabled";
    if ((event == Event::NewGame && !was.newGame) || (event == Event::NextLevel && !was.next)
        || (event == Event::Quit && !was.quit))
        return std::string("the driver clicked a hidden button: ") + eventName(event);

    // Where the board stands: the event says which kind of board to expect.
    const bool blockedClick = event == Event::Cell && m_before.cells[cell] == 1;
    switch (event) {
    case Event::Load:
    case Event::NewGame:
    case Event::NextLevel: m_board = Board::LevelStart; break;
    case Event::Quit: m_board = Board::Quit; break;
    case Event::Cell: m_board = blockedClick ? Board::BlockedClicks : Board::Moved; break;
    case Event::Tick:
    case Event::Nothing: break;
    }

    const bool inRange = g.level >= 0 && g.level <= 19 && g.position >= 0 && g.position <= 99;
    if (!inRange) {
        std::ostringstream os;
        os << "level " << g.level << " or position " << g.position << " out of range";
        return os.str();
    }
    const bool levelEnded = event == Event::Cell && freeTargets(g.position) == 0;
    if (levelEnded && (g.level == 19 || g.filled[g.level] < 90)) {
        m_highscore = std::max(m_highscore, g.points[20]);
        ++m_coverage.gamesEnded;
        m_coverage.lastLevelEnds += g.level == 19;
    }
    m_coverage.gamesQuit += event == Event::Quit;
    m_coverage.blockedClicks += blockedClick;
    m_coverage.deepestLevel = std::max<int>(m_coverage.deepestLevel, g.level);
    if (event == Event::Load || event == Event::NewGame || event == Event::NextLevel)
        ++m_coverage.levelStarts[g.level];

    if (event == Event::Tick || event == Event::Nothing) {
        bool same = g.cells == m_before.cells && g.filled == m_before.filled && g.points == m_before.points
                    && g.level == m_before.level && g.position == m_before.position
                    && g.highscore == m_before.highscore;
        layout::forEachLabel([&](const Control& a, const Control& b) { same = same && sameLook(a, b); }, g,
                             m_before.records);
        layout::forEachButton([&](const Control& a, const Control& b) { same = same && sameLook(a, b); }, g,
                              m_before.records);
        if (!same)
            fault(std::string(eventName(event)) + " changed a field or a control");
    }
    if (event == Event::Cell) {
        if (g.position != cell)
            fault("position " + std::to_string(g.position) + " after a click on " + std::to_string(cell));
        const int grow = blockedClick ? 0 : 1;
        if (g.filled[g.level] != m_before.filled[g.level] + grow || g.points[g.level] != m_before.points[g.level] + grow
            || g.points[20] != m_before.points[20] + grow)
            fault("the click changed filled and points by other than " + std::to_string(grow));
    }

    checkFields(faults);
    checkFixedControls(faults);
    checkCaptions(faults);
    checkBoard(event, faults);
    checkButtons(event, levelEnded, faults);
    checkRows(event, levelEnded, faults);

    std::string report;
    for (const std::string& f : faults)
        report += f + "\n";
    return report;
}

void InvariantChecker::checkFields(std::vector<std::string>& faults) const
{
    const game::Frmtamblo& g = m_game;
    std::ostringstream os;
    const int L = g.level;
    const auto ones = std::count(g.cells.begin(), g.cells.end(), 1);
    const auto zeros = std::count(g.cells.begin(), g.cells.end(), 0);
    if (ones + zeros != 100)
        os << "a cells entry other than 0 or 1; ";
    if (g.filled[L] != ones)
        os << "filled(" << L << ") = " << g.filled[L] << " but " << ones << " cells hold 1; ";
    if (g.points[L] != g.filled[L] - 5 * L)
        os << "points(" << L << ") = " << g.points[L] << ", filled(" << L << ") - 5 x level = " << g.filled[L] - 5 * L
           << "; ";
    const int sum = std::accumulate(g.points.begin(), g.points.begin() + 20, 0);
    if (g.points[20] != sum)
        os << "points(20) = " << g.points[20] << ", the sum of points(0..19) = " << sum << "; ";
    for (int n = L + 1; n < 20; ++n)
        if (g.points[n] != 0 || (g.filled[n] != 0 && g.filled[n] != 5 * n))
            os << "level " << n << ", not reached yet, has filled " << g.filled[n] << " and points " << g.points[n]
               << "; ";
    if (g.movecount != 0)
        os << "movecount " << g.movecount << " between events; ";
    if (g.highscore != m_highscore)
        os << "highscore " << g.highscore << ", the best total at an end of game " << m_highscore << "; ";
    if (!os.str().empty())
        faults.push_back(os.str());
}

void InvariantChecker::checkFixedControls(std::vector<std::string>& faults) const
{
    const game::Frmtamblo& g = m_game;
    const layout::Layout& atLoad = layout::controls();
    std::size_t k = 0;
    std::string bad;
    layout::forEachLabel(
        [&](const Control& c, const layout::LabelSpec& s) {
            const unsigned free = m_free[k++];
            const bool ok = ((free & Caption) || c.caption() == s.caption) && ((free & Fore) || c.foreColor() == s.foreColor)
                            && ((free & Back) || c.backColor() == s.backColor) && ((free & Enabled) || c.enabled())
                            && ((free & Visible) || c.visible() == s.visible);
            if (!ok)
                bad += std::string(s.name) + (s.index >= 0 ? "(" + std::to_string(s.index) + ")" : "") + " ";
        },
        g, atLoad);
    layout::forEachButton(
        [&](const Control& c, const layout::ButtonSpec& s) {
            if (c.caption() != s.caption || c.backColor() != s.faceColor || !c.enabled())
                bad += std::string(s.name) + " ";
        },
        g, atLoad);
    if (!bad.empty())
        faults.push_back("controls that the game never changes differ from the layout: " + bad);
}

void InvariantChecker::checkCaptions(std::vector<std::string>& faults) const
{
    const game::Frmtamblo& g = m_game;
    std::ostringstream os;
    for (int n = 0; n < 20; ++n) {
        // A level not reached yet shows the count it will start from.
        const std::string filled = numberText(n <= g.level ? g.filled[n] : 5 * n);
        if (g.Lblmaara[n].caption() != filled)
            os << "Lblmaara(" << n << ") reads '" << g.Lblmaara[n].caption() << "', not '" << filled << "'; ";
    }
    for (int n = 0; n <= 20; ++n)
        if (g.Lblpisteet[n].caption() != numberText(g.points[n]))
            os << "Lblpisteet(" << n << ") reads '" << g.Lblpisteet[n].caption() << "' for " << g.points[n] << "; ";
    const bool set = g.highscore > 0;
    if (g.Lblhigh1.visible() != set || g.Lblhigh2.visible() != set)
        os << "the high-score labels' visibility does not follow highscore " << g.highscore << "; ";
    const std::string high = set ? numberText(g.highscore) : layout::controls().Lblhigh2.caption;
    if (g.Lblhigh2.caption() != high)
        os << "Lblhigh2 reads '" << g.Lblhigh2.caption() << "', not '" << high << "'; ";
    if (!os.str().empty())
        faults.push_back(os.str());
}

void InvariantChecker::checkBoard(Event event, std::vector<std::string>& faults) const
{
    const game::Frmtamblo& g = m_game;
    const int p = g.position;
    std::array<bool, 100> target{};
    for (std::int16_t t : game::moveTargets(p))
        target[t] = g.cells[t] == 0;
    std::ostringstream os;
    auto cellFault = [&](int i, const char* what) { os << "cell " << i << " " << what << "; "; };
    const auto& before = m_before.records.Lblruutu;
    switch (m_board) {
    case Board::LevelStart: {
        int redCells = 0;
        for (int i = 0; i < 100; ++i) {
            const Control& c = g.Lblruutu[i];
            redCells += c.backColor() == red;
            if (c.backColor() != (g.cells[i] == 1 ? red : buttonFace) || !c.enabled())
                cellFault(i, "at a level start is not red where blocked, button face where free, and enabled");
        }
        if (redCells != 5 * g.level)
            os << redCells << " red cells at the start of level index " << g.level << "; ";
        if (g.cells[99] != 0)
            os << "cell 99 blocked; ";
        break;
    }
    case Board::Moved:
        if (g.cells[p] != 1)
            cellFault(p, "entered but free");
        for (int i = 0; i < 100; ++i) {
            const Control& c = g.Lblruutu[i];
            const layout::Colour want = i == p ? yellow : g.cells[i] == 1 ? red : target[i] ? green : buttonFace;
            if (c.backColor() != want || c.enabled() != (want == green))
                cellFault(i, "after a move does not show its state (red, yellow, green enabled, button face)");
        }
        break;
    case Board::BlockedClicks:
        for (int i = 0; i < 100; ++i) {
            const Control& c = g.Lblruutu[i];
            const bool greenBefore = event == Event::Cell ? before[i].backColor() == green : c.backColor() == green;
            const layout::Colour want = g.cells[i] == 1 ? red : (target[i] || greenBefore) ? green : buttonFace;
            if (c.backColor() != want || !c.enabled())
                cellFault(i, "after a click on a blocked cell is not as the level start plus the reachable greens");
        }
        break;
    case Board::Quit:
        for (int i = 0; i < 100; ++i)
            if (g.Lblruutu[i].enabled() || g.Lblruutu[i].backColor() != before[i].backColor())
                cellFault(i, "after Quit is enabled or changed colour");
        break;
    }
    if (!os.str().empty())
        faults.push_back(os.str());
}

void InvariantChecker::checkButtons(Event event, bool levelEnded, std::vector<std::string>& faults)
{
    const game::Frmtamblo& g = m_game;
    const Shown was = visibleOf(m_before.records);
    const Shown now = visibleOf(g);

    // Each handler changes the flags its steps name, and only those.
    Shown want = was;
    const bool lastLevel = g.level == 19;
    const bool won = g.filled[g.level] >= 90;
    switch (event) {
    case Event::NewGame: want.noMore = false, want.newGame = false, want.quit = true; break;
    case Event::NextLevel: want.next = false, want.quit = true; break;
    case Event::Quit: want.quit = false, want.newGame = true; break;
    case Event::Cell:
        if (levelEnded && !lastLevel && won)
            want.next = true, want.quit = false;
        else if (levelEnded)
            want.noMore = true, want.newGame = true, want.quit = false;
        break;
    default: break;
    }
    if (now != want)
        faults.push_back("visible " + describe(now) + " after " + eventName(event) + " from " + describe(was)
                         + ", expected " + describe(want));

    if (event == Event::Cell && m_board == Board::BlockedClicks && levelEnded) {
        m_odd = m_oddGame = true;
        ++m_coverage.oddStates;
    }
    if (event == Event::NewGame && !now.next)
        m_oddGame = false;

    // Outside those states the buttons show one phase of the table, and the board agrees with it.
    const bool end = freeTargets(g.position) == 0;
    bool consistent = false;
    switch (phaseOf(now)) {
    case Phase::Playing:
        consistent = m_board == Board::LevelStart || m_board == Board::BlockedClicks || (m_board == Board::Moved && !end);
        break;
    case Phase::LevelWon: consistent = m_board == Board::Moved && end && !lastLevel && won; break;
    case Phase::GameOver: consistent = m_board == Board::Moved && end && (lastLevel || !won); break;
    case Phase::Quit: consistent = m_board == Board::Quit; break;
    case Phase::None: break;
    }
    if (consistent)
        m_odd = false;
    else if (!m_odd)
        faults.push_back("visible " + describe(now) + " is no phase of the game, or not the one its board shows");
}

void InvariantChecker::checkRows(Event event, bool levelEnded, std::vector<std::string>& faults) const
{
    const game::Frmtamblo& g = m_game;
    const auto& before = m_before.records;
    std::ostringstream os;
    const Phase phase = phaseOf(visibleOf(g));
    for (int n = 0; n < 20; ++n) {
        const layout::Colour c = g.Lbltaso[n].foreColor();
        if (g.Lblmaara[n].foreColor() != c || g.Lblprosentti[n].foreColor() != c || g.Lblpisteet[n].foreColor() != c)
            os << "row " << n << " has labels of different colours; ";
        layout::Colour want = before.Lbltaso[n].foreColor();
        if (event == Event::NewGame)
            want = n == 0 ? yellow : red;
        else if (event == Event::NextLevel && n == g.level)
            want = yellow;
        else if (levelEnded && n == g.level && (g.level == 19 || g.filled[n] >= 90))
            want = green;
        if (c != want)
            os << "row " << n << " colour " << c << " after " << eventName(event) << ", expected " << want << "; ";
        if (!m_oddGame) {
            const bool ended = phase == Phase::LevelWon || (phase == Phase::GameOver && g.level == 19);
            const layout::Colour stands = n < g.level ? green : n > g.level ? red : ended ? green : yellow;
            if (c != stands)
                os << "row " << n << " colour " << c << " at level index " << g.level << ", expected " << stands << "; ";
        }
    }
    if (!os.str().empty())
        faults.push_back(os.str());
}

}  // namespace testsupport
