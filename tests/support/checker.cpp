// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The invariants of the fields, the board, the captions, the buttons and the level table.
#include "tests/support/checker.h"

#include "tests/support/shown.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <sstream>
#include <string_view>

namespace testsupport {

using game::Control;
using layout::buttonFace;
using layout::green;
using layout::red;
using layout::yellow;
using Board = InvariantChecker::Board;

namespace {

// Written out here rather than taken from the game, so that a wrong format shows.
std::string numberText(int value)
{
    // A minus sign takes the place of the leading space, so 7 gives " 7", 0 gives " 0" and -5
    // gives "-5". Captions are compared as whole strings, so the space counts.
    return (value >= 0 ? " " : "") + std::to_string(value);
}

// The move rule on rows and columns, also written out here, so that a wrong table in the game shows.
const std::vector<int>& targetsOf(int cell)
{
    // Built once, on the first call, and kept for the life of the program, so the reference
    // returned stays valid.
    static const std::array<std::vector<int>, 100> table = [] {
        // A straight jump spans three cells and a diagonal one spans two, which gives eight at
        // most.
        constexpr int jumps[8][2] = {{-3, 0}, {-2, -2}, {-2, 2}, {0, -3}, {0, 3}, {2, -2}, {2, 2}, {3, 0}};
        std::array<std::vector<int>, 100> t;
        for (int from = 0; from < 100; ++from)
            for (const auto& [rows, columns] : jumps) {
                // Row and column are tested apart because the cell number alone would wrap. From
                // cell 8, three columns to the right would be 11, a cell of the next row, but c =
                // 11 is refused here. From cell 0 the jumps left are 3, 22 and 30.
                const int r = from / 10 + rows, c = from % 10 + columns;
                if (r >= 0 && r < 10 && c >= 0 && c < 10)
                    t[from].push_back(10 * r + c);
            }
        return t;
    }();
    // No bounds check is made, so the cell must be 0 to 99. after() lets rangeFault() test the
    // position before anything asks for its targets.
    return table[cell];
}

// The labels whose properties the game changes at run time, by name; every other label keeps its state
// at load. The first row that matches a label counts.
constexpr int anyIndex = -2;  // -1 is the index of a single control
// One row of permissions: a label name, an element index (or anyIndex, or -1), and the Control
// flags of the properties that may differ from the layout.
struct ChangeableRow {
    std::string_view name;
    int index;
    unsigned changes;
};
// The row for Lblpisteet(20) has to stand before the general Lblpisteet row. Lblpisteet(3) may
// change colour and caption, while Lblpisteet(20) may change its caption alone, so its colour is
// still held to the layout.
constexpr ChangeableRow changeableTable[] = {
    {"Lblruutu", anyIndex, Control::BackColorChanged | Control::EnabledChanged},
    {"Lbltaso", anyIndex, Control::ForeColorChanged},
    {"Lblmaara", anyIndex, Control::ForeColorChanged | Control::CaptionChanged},
    {"Lblprosentti", anyIndex, Control::ForeColorChanged},
    {"Lblpisteet", 20, Control::CaptionChanged},
    {"Lblpisteet", anyIndex, Control::ForeColorChanged | Control::CaptionChanged},
    {"Lblhigh2", -1, Control::CaptionChanged | Control::VisibleChanged},
    {"Lblhigh1", -1, Control::VisibleChanged},
    {"Lblnomore", -1, Control::VisibleChanged},
};

unsigned changeableOf(const layout::LabelSpec& label)
{
    for (const ChangeableRow& row : changeableTable)
        if (row.name == label.name && (row.index == anyIndex || row.index == label.index))
            return row.changes;
    // A label without a row gets no permission, so checkFixedControls() compares all five of its
    // properties.
    return 0;
}

// Where the game stands, for telling whether the board agrees with the buttons.
struct Standing {
    Board board;
    bool movesLeft;  // a free cell is reachable from the player's position
    bool won;        // at least 90 cells filled
    // Level index 19. Its end closes the game even with 90 or more cells filled, so won alone does
    // not decide between LevelWon and GameOver.
    bool lastLevel;
};

enum class Phase { Playing, LevelWon, GameOver, Quit };

// The phases of a game, told apart by the visible flags of the buttons and of "No more moves!", with
// the boards that each can show.
struct PhaseRow {
    Phase phase;
    const char* name;
    Shown shown;
    // Lambdas without captures convert to this plain function pointer, which lets the whole table
    // be constexpr.
    bool (*boardAgrees)(const Standing&);
};
// GameOver and Quit both offer a new game and differ in the last flag, "No more moves!". Both end
// phases require a Moved board, so a level that ends through a click on a blocked cell matches
// neither of them; checkButtons() makes the exception for that case.
constexpr PhaseRow phaseTable[] = {
    {Phase::Playing, "Playing", {true, false, false, false},
     [](const Standing& s) { return s.board != Board::Quit && (s.board != Board::Moved || s.movesLeft); }},
    {Phase::LevelWon, "Level won", {false, false, true, false},
     [](const Standing& s) { return s.board == Board::Moved && !s.movesLeft && s.won && !s.lastLevel; }},
    {Phase::GameOver, "Game over", {false, true, false, true},
     [](const Standing& s) { return s.board == Board::Moved && !s.movesLeft && (!s.won || s.lastLevel); }},
    {Phase::Quit, "Quit", {false, true, false, false}, [](const Standing& s) { return s.board == Board::Quit; }},
};

// Matches the four flags as a whole and returns a pointer into the static table, or null for a
// combination that is no phase. Callers must test for null before using the row.
const PhaseRow* phaseOf(const Shown& shown)
{
    for (const PhaseRow& row : phaseTable)
        if (row.shown == shown)
            return &row;
    return nullptr;
}

std::string describe(const Shown& s)
{
    std::ostringstream os;
    os << s;
    return os.str();
}

// The random line of a game whose source cannot be written down, made the Generator's at some place:
// what it tells of the rest must still come back whole.
std::string withSomeGenerator(std::string text)
{
    // The newlines at both ends make this match a whole line and not a part of one. The
    // replacement carries the same two newlines, so the lines around it stay as they were.
    const std::string other = "\nrandom other 0\n";
    if (const std::size_t at = text.find(other); at != std::string::npos)
        text.replace(at, other.size(), "\nrandom pcg32 0123456789abcdef\n");
    // Text without that line comes back unchanged. checkKept() compares the result with its input
    // to learn which of the two cases it has.
    return text;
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
    // Reached only by a value outside the enumeration, since each enumerator returns above.
    return "?";
}

InvariantChecker::InvariantChecker(const game::Frmtamblo& game) : m_game(game), m_copy(game)
{
    // The permissions are stored in the order in which forEachLabel visits the labels.
    // checkFixedControls() walks the same layout with a running index, so both walks must visit
    // the same labels in the same order.
    layout::forEachLabel([&](const layout::LabelSpec& s) { m_changeable.push_back(changeableOf(s)); },
                         layout::controls());
    // Gives driverFault() and the comparisons a state to read even before the first call of
    // before().
    m_before = take();
}

// Gathers the fields and control records that the later checks compare with the game after the
// event.
InvariantChecker::Snapshot InvariantChecker::take() const
{
    const game::Frmtamblo& g = m_game;
    Snapshot s;
    s.records = g.controls();
    s.cells = g.cells();
    s.filled = g.filled();
    s.points = g.points();
    s.level = g.level();
    s.position = g.position();
    s.highscore = g.highscore();
    return s;
}

// Must be called just before each event, with after() following it. If it were left out, m_before
// would be one event old, and two entered cells would look like a single click that raised filled
// by 2.
void InvariantChecker::before()
{
    m_before = take();
    // The copy has not yet seen the event. checkKept() gives it the same event later and expects
    // the same game.
    m_copy = m_game;
}

int InvariantChecker::freeTargets(int cell) const
{
    // Adds one for each target whose cells entry is 0, so the result runs from 0 to 8. A result of
    // 0 at the player's position is what ends a level.
    int n = 0;
    for (int t : targetsOf(cell))
        n += m_game.cells(t) == 0;
    return n;
}

// Returns an empty string when everything holds, otherwise the faults, one after another. The
// steps depend on their order: the turn is worked out first, then the board state, then the counts
// and checks that read both.
std::string InvariantChecker::after(Event event, int cell)
{
    ++m_coverage.events;
    // A fault of the driver is returned alone, because the expectations below assume an event that
    // a person could cause.
    if (std::string wrong = driverFault(event, cell); !wrong.empty())
        return wrong;
    // Set before the range test, so that a second Form_Load is refused even when the first one
    // left a bad level or position.
    m_loaded = true;
    // The checks below index the game's arrays with these.
    if (std::string wrong = rangeFault(); !wrong.empty())
        return wrong;

    const Turn turn = turnOf(event, cell);
    m_board = boardAfter(event, turn);
    // Kept aside because m_highscore is raised just below, while the test for a new high score
    // needs the old value. With a best of 40 and a game ending on 52, m_highscore becomes 52 and
    // 52 > 40 makes it new; an ending on 40 does not.
    const std::int16_t bestBefore = m_highscore;
    // Only a click can set gameEnded, so a game left through Quit does not raise the expected high
    // score.
    if (turn.gameEnded)
        m_highscore = std::max(m_highscore, m_game.points(20));
    count(event, turn);

    Faults faults;
    checkEventEffects(event, cell, turn, faults);
    checkFields(faults);
    checkFixedControls(faults);
    checkCaptions(faults);
    checkBoard(event, faults);
    // Has to run before checkRows(), which reads the m_rowColoursUnreliable flag that is set or
    // cleared here.
    checkButtons(event, turn, faults);
    checkRows(event, turn, faults);
    // Has to be set before checkFacts(), which compares it with what the game's turn tells.
    m_newHighScore = turn.gameEnded && m_game.points(20) > bestBefore;
    checkFacts(event, cell, turn, faults);
    checkKept(event, cell, faults);

    std::string report;
    for (const std::string& f : faults)
        report += f + "\n";
    return report;
}

// Only what a person can do is checked: Form_Load once and first, clicks on enabled cells and visible buttons.
std::string InvariantChecker::driverFault(Event event, int cell) const
{
    // Form_Load is wrong once the game is loaded, and any other event is wrong until it is.
    if (event == Event::Load ? m_loaded : !m_loaded)
        return "Form_Load must come once, first";
    // Enabled is read from the snapshot, since the click itself may have disabled the cell. The
    // range is tested first, so the index is valid when it is used.
    if (event == Event::Cell && (cell < 0 || cell > 99 || !m_before.records.Lblruutu[cell].enabled()))
        return "the driver clicked cell " + std::to_string(cell) + ", which is not enabled";
    const Shown was = shownOf(m_before.records);
    if ((event == Event::NewGame && !was.newGame) || (event == Event::NextLevel && !was.next)
        || (event == Event::Quit && !was.quit))
        return std::string("the driver clicked a hidden button: ") + eventName(event);
    return "";
}

std::string InvariantChecker::rangeFault() const
{
    const game::Frmtamblo& g = m_game;
    // The level indexes the per-level arrays and the position indexes the cells, so both are
    // checked before any such access.
    if (g.level() >= 0 && g.level() <= 19 && g.position() >= 0 && g.position() <= 99)
        return "";
    std::ostringstream os;
    os << "level " << g.level() << " or position " << g.position() << " out of range";
    return os.str();
}

InvariantChecker::Turn InvariantChecker::turnOf(Event event, int cell) const
{
    const game::Frmtamblo& g = m_game;
    Turn turn;
    // Events other than a click cannot end a level or a game, so they get the default Turn.
    if (event != Event::Cell)
        return turn;
    // Only the snapshot can tell this: after the click an entered cell holds 1 just as a blocked
    // one does.
    turn.blockedClick = m_before.cells[cell] == 1;
    turn.levelEnded = freeTargets(g.position()) == 0;
    // Below the last level, 89 filled cells with no move left end the game, while 90 win the
    // level. At level index 19 the count does not matter.
    turn.gameEnded = turn.levelEnded && (g.level() == 19 || g.filled(g.level()) < 90);
    return turn;
}

Board InvariantChecker::boardAfter(Event event, const Turn& turn) const
{
    switch (event) {
    case Event::Load:
    case Event::NewGame:
    case Event::NextLevel: return Board::LevelStart;
    case Event::Quit: return Board::Quit;
    // A click on a blocked cell moves the position but repaints nothing, so it needs a board state
    // of its own. A later click on a free cell brings the board back to Moved.
    case Event::Cell: return turn.blockedClick ? Board::BlockedClicks : Board::Moved;
    case Event::Tick:
    case Event::Nothing: break;
    }
    // A tick or an unused access key leaves the board in the state it had.
    return m_board;
}

void InvariantChecker::count(Event event, const Turn& turn)
{
    const game::Frmtamblo& g = m_game;
    // The bool conditions add 0 or 1.
    m_coverage.gamesEnded += turn.gameEnded;
    m_coverage.lastLevelEnds += turn.gameEnded && g.level() == 19;
    m_coverage.gamesQuit += event == Event::Quit;
    m_coverage.blockedClicks += turn.blockedClick;
    // m_board already holds the state after this event, which is why after() updates it before
    // counting.
    m_coverage.endsOnAnEnabledBoard += turn.levelEnded && m_board == Board::BlockedClicks;
    const Shown was = shownOf(m_before.records);
    // Counts a press made while at least two of the three buttons were visible, judged by the
    // state before the event.
    m_coverage.pressesBesideAnotherButton += (event == Event::NewGame || event == Event::NextLevel || event == Event::Quit)
                                             && was.quit + was.newGame + was.next > 1;
    m_coverage.deepestLevel = std::max<int>(m_coverage.deepestLevel, g.level());
    if (event == Event::Load || event == Event::NewGame || event == Event::NextLevel)
        ++m_coverage.levelStarts[g.level()];
}

bool InvariantChecker::changedNothing() const
{
    const game::Frmtamblo& g = m_game;
    const Snapshot& was = m_before;
    // The records compare by what they show, whatever they marked as changed.
    return g.cells() == was.cells && g.filled() == was.filled && g.points() == was.points && g.level() == was.level
           && g.position() == was.position && g.highscore() == was.highscore && g.controls() == was.records;
}

// What each event does to the fields it moves on, against the fields before it.
void InvariantChecker::checkEventEffects(Event event, int cell, const Turn& turn, Faults& faults) const
{
    const game::Frmtamblo& g = m_game;
    const Snapshot& was = m_before;
    std::ostringstream os;
    switch (event) {
    case Event::Load: break;
    case Event::Tick:
    case Event::Nothing:
        if (!changedNothing())
            os << eventName(event) << " changed a field or a control; ";
        break;
    case Event::Cell: {
        // The position follows a click on a blocked cell too; only the counts stay still in that
        // case.
        if (g.position() != cell)
            os << "position " << g.position() << " after a click on " << cell << "; ";
        // A click on a free cell at level index 2 with 10 filled and 0 points must give 11 filled,
        // 1 point and a total one higher. A click on a blocked cell must leave all three alone.
        const int grow = turn.blockedClick ? 0 : 1;
        if (g.filled(g.level()) != was.filled[g.level()] + grow || g.points(g.level()) != was.points[g.level()] + grow
            || g.points(20) != was.points[20] + grow)
            os << "the click changed filled and points by other than " << grow << "; ";
        break;
    }
    case Event::NewGame:
    case Event::NextLevel:
    case Event::Quit: {
        const int level = event == Event::NewGame ? 0 : event == Event::NextLevel ? was.level + 1 : was.level;
        if (g.level() != level)
            os << "level index " << g.level() << " after " << eventName(event) << " from " << was.level << "; ";
        // The old position outlives the start of a level, so it says nothing about the new board
        // until a cell is clicked. checkFacts() keeps m_pressedThisLevel for that reason.
        if (g.position() != was.position)
            os << eventName(event) << " moved the position from " << was.position << " to " << g.position() << "; ";
        // Cells and counts are compared for Quit alone, because starting a level lays out a new
        // board, which checkBoard() examines.
        if (event == Event::Quit && (g.cells() != was.cells || g.filled() != was.filled || g.points() != was.points))
            os << "Quit changed cells, filled or points; ";
        break;
    }
    }
    if (!os.str().empty())
        faults.push_back(os.str());
}

// A copy taken before the event, given the same event, is the same game after it, and tells the same of
// what the event did; the game written down reads back as itself.
void InvariantChecker::checkKept(Event event, int cell, Faults& faults)
{
    game::Frmtamblo& copy = m_copy;
    switch (event) {
    case Event::Load: copy.Form_Load(); break;
    case Event::Cell: copy.Lblruutu_Click(static_cast<std::int16_t>(cell)); break;
    case Event::NewGame: copy.Cmdnew_Click(); break;
    case Event::NextLevel: copy.Cmdnext_Click(); break;
    case Event::Quit: copy.Cmdquit_Click(); break;
    case Event::Tick: copy.Tmr1_Timer(); break;
    case Event::Nothing: break;
    }
    // The turn is compared as well, so that the copy must also give the same account of the event.
    if (!(copy == m_game) || !(copy.turn() == m_game.turn()))
        faults.push_back("a copy of the game taken before the event differs after it");

    // text equals written unless the random line had to be replaced, and the comparison below
    // relies on that.
    const std::string written = m_game.serialise(), text = withSomeGenerator(written);
    std::string why;
    const std::optional<game::Frmtamblo> back = game::Frmtamblo::restore(text, &why);
    if (!back)
        faults.push_back("the serialised game is refused (" + why + "):\n" + text);
    else if (text == written ? !(*back == m_game) : back->serialise() != text)
        faults.push_back("the serialised game reads back as another:\n" + text + "against\n" + back->serialise());
}

void InvariantChecker::checkFields(Faults& faults) const
{
    const game::Frmtamblo& g = m_game;
    std::ostringstream os;
    const int L = g.level();
    const auto ones = std::ranges::count(g.cells(), 1);
    const auto zeros = std::ranges::count(g.cells(), 0);
    // Any entry other than 0 or 1 is missed by both counts and makes the sum fall short of 100.
    if (ones + zeros != 100)
        os << "a cells entry other than 0 or 1; ";
    if (g.filled(L) != ones)
        os << "filled(" << L << ") = " << g.filled(L) << " but " << ones << " cells hold 1; ";
    // A level starts with five blocked cells per level index, which count as filled but earn
    // nothing. At index 4 with 33 cells filled, 33 - 20 gives 13 points.
    if (g.points(L) != g.filled(L) - 5 * L)
        os << "points(" << L << ") = " << g.points(L) << ", filled(" << L << ") - 5 x level = " << g.filled(L) - 5 * L
           << "; ";
    // The range stops before element 20, which holds the total itself.
    const int sum = std::accumulate(g.points().begin(), g.points().begin() + 20, 0);
    if (g.points(20) != sum)
        os << "points(20) = " << g.points(20) << ", the sum of points(0..19) = " << sum << "; ";
    // A level still to come has no points, and its filled count is either 0 or already the 5 x n
    // it will start from; at index 3 that is 0 or 15.
    for (int n = L + 1; n < 20; ++n)
        if (g.points(n) != 0 || (g.filled(n) != 0 && g.filled(n) != 5 * n))
            os << "level index " << n << ", not reached yet, has filled " << g.filled(n) << " and points "
               << g.points(n) << "; ";
    if (g.movecount() != 0)
        os << "movecount " << g.movecount() << " between events; ";
    // m_highscore was raised in after() before this check, so the game must have taken over the
    // new best within the same event.
    if (g.highscore() != m_highscore)
        os << "highscore " << g.highscore() << ", the best total at an end of game " << m_highscore << "; ";
    if (!os.str().empty())
        faults.push_back(os.str());
}

void InvariantChecker::checkFixedControls(Faults& faults) const
{
    const game::Frmtamblo& g = m_game;
    std::size_t k = 0;
    std::string bad;
    layout::forEachLabel(
        layout::Overloaded{[&](const game::CellControl&, const layout::LabelSpec&) { ++k; },  // nothing but its look
                           [&](const Control& c, const layout::LabelSpec& s) {
            // A set bit excuses that property; without the bit it must equal the layout, and
            // enabled must be true.
            const unsigned may = m_changeable[k++];
            const bool ok = ((may & Control::CaptionChanged) || c.caption() == s.caption)
                            && ((may & Control::ForeColorChanged) || c.foreColor() == s.foreColor)
                            && ((may & Control::BackColorChanged) || c.backColor() == s.backColor)
                            && ((may & Control::EnabledChanged) || c.enabled())
                            && ((may & Control::VisibleChanged) || c.visible() == s.visible);
            if (!ok)
                bad += std::string(s.name) + (s.index >= 0 ? "(" + std::to_string(s.index) + ")" : "") + " ";
        }},
        g.controls(), layout::controls());
    // Of a button the game changes the visible flag alone.
    layout::forEachButton(
        [&](const Control& c, const layout::ButtonSpec& s) {
            // Visibility is left out here because checkButtons() compares it.
            if (c.caption() != s.caption || c.backColor() != s.faceColor || !c.enabled())
                bad += std::string(s.name) + " ";
        },
        g.controls(), layout::controls());
    if (!bad.empty())
        faults.push_back("controls that the game never changes differ from the layout: " + bad);
}

void InvariantChecker::checkCaptions(Faults& faults) const
{
    const game::Frmtamblo& g = m_game;
    std::ostringstream os;
    for (int n = 0; n < 20; ++n) {
        // A level not reached yet shows the count it will start from.
        const std::string filled = numberText(n <= g.level() ? g.filled(n) : 5 * n);
        if (g.Lblmaara[n].caption() != filled)
            os << "Lblmaara(" << n << ") reads '" << g.Lblmaara[n].caption() << "', not '" << filled << "'; ";
    }
    // Runs to 20 to take in the total. Unlike the filled counts, levels still to come need no
    // special case, since their points are 0 and read " 0".
    for (int n = 0; n <= 20; ++n)
        if (g.Lblpisteet[n].caption() != numberText(g.points(n)))
            os << "Lblpisteet(" << n << ") reads '" << g.Lblpisteet[n].caption() << "' for " << g.points(n) << "; ";
    // Both labels stay hidden until the high score is above 0, yet the caption of Lblhigh2 is
    // checked even then and must read " 0".
    const bool set = g.highscore() > 0;
    if (g.Lblhigh1.visible() != set || g.Lblhigh2.visible() != set)
        os << "the high-score labels' visibility does not follow highscore " << g.highscore() << "; ";
    const std::string high = set ? numberText(g.highscore()) : " 0";
    if (g.Lblhigh2.caption() != high)
        os << "Lblhigh2 reads '" << g.Lblhigh2.caption() << "', not '" << high << "'; ";
    if (!os.str().empty())
        faults.push_back(os.str());
}

void InvariantChecker::checkBoard(Event event, Faults& faults) const
{
    const game::Frmtamblo& g = m_game;
    const int p = g.position();
    // Marks the cells that are both reachable from the position and free, which are the ones a
    // move paints green.
    std::array<bool, 100> target{};
    for (int t : targetsOf(p))
        target[t] = g.cells(t) == 0;
    std::ostringstream os;
    auto cellFault = [&](int i, const char* what) { os << "cell " << i << " " << what << "; "; };
    const auto& before = m_before.records.Lblruutu;
    switch (m_board) {
    case Board::LevelStart: {
        int redCells = 0;
        for (int i = 0; i < 100; ++i) {
            const game::CellControl& c = g.Lblruutu[i];
            redCells += c.backColor() == red;
            // At a level start the blocked cells are enabled as well, so a first click can land on
            // any cell, including a red one.
            if (c.backColor() != (g.cells(i) == 1 ? red : buttonFace) || !c.enabled())
                cellFault(i, "at a level start is not red where blocked, button face where free, and enabled");
        }
        // Index 2 must show 10 red cells, and index 19 must show 95, which leaves five free.
        if (redCells != 5 * g.level())
            os << redCells << " red cells at the start of level index " << g.level() << "; ";
        if (g.cells(99) != 0)
            os << "cell 99 blocked; ";
        break;
    }
    case Board::Moved:
        if (g.cells(p) != 1)
            cellFault(p, "entered but free");
        for (int i = 0; i < 100; ++i) {
            const game::CellControl& c = g.Lblruutu[i];
            // The order of the tests matters: the player's own cell also holds 1, so yellow has to
            // be chosen before red.
            const layout::Colour want = i == p ? yellow : g.cells(i) == 1 ? red : target[i] ? green : buttonFace;
            // Green and enabled go together after a move. With no free target nothing is green,
            // and so the whole board is disabled.
            if (c.backColor() != want || c.enabled() != (want == green))
                cellFault(i, "after a move does not show its state (red, yellow, green enabled, button face)");
        }
        break;
    case Board::BlockedClicks:
        // Nothing is repainted, so the greens of the clicks before stay; a tick must keep them too.
        for (int i = 0; i < 100; ++i) {
            const game::CellControl& c = g.Lblruutu[i];
            // After a click, the snapshot tells which cells were green. For a tick the present
            // colour stands in for the past one, and checkEventEffects() catches a tick that
            // changed it.
            const bool greenBefore = event == Event::Cell ? before[i].backColor() == green : c.backColor() == green;
            // Yellow does not occur here: the position is on a blocked cell, which stays red.
            const layout::Colour want = g.cells(i) == 1 ? red : (target[i] || greenBefore) ? green : buttonFace;
            if (c.backColor() != want || !c.enabled())
                cellFault(i, "after a click on a blocked cell is not as the level start plus the reachable greens");
        }
        break;
    case Board::Quit:
        // Quit disables the cells but leaves the colours of the last board, so they are compared
        // with the snapshot and not worked out afresh.
        for (int i = 0; i < 100; ++i)
            if (g.Lblruutu[i].enabled() || g.Lblruutu[i].backColor() != before[i].backColor())
                cellFault(i, "after Quit is enabled or changed colour");
        break;
    }
    if (!os.str().empty())
        faults.push_back(os.str());
}

void InvariantChecker::checkButtons(Event event, const Turn& turn, Faults& faults)
{
    const game::Frmtamblo& g = m_game;
    const Shown was = shownOf(m_before.records);
    const Shown now = shownOf(g);

    // Each handler changes the flags its steps name, and only those.
    Shown want = was;
    switch (event) {
    // The next flag is not touched, so a Cmdnext that was visible before a new game is expected to
    // stay visible.
    case Event::NewGame: want.noMore = false, want.newGame = false, want.quit = true; break;
    case Event::NextLevel: want.next = false, want.quit = true; break;
    case Event::Quit: want.quit = false, want.newGame = true; break;
    case Event::Cell:
        // Tested before levelEnded because a game that ends has also ended its level, and the two
        // show different buttons.
        if (turn.gameEnded)
            want.noMore = true, want.newGame = true, want.quit = false;
        else if (turn.levelEnded)
            want.next = true, want.quit = false;
        break;
    default: break;
    }
    if (now != want)
        faults.push_back("visible " + describe(now) + " after " + eventName(event) + " from " + describe(was)
                         + ", expected " + describe(want));

    // Here the buttons show an end while the board is still wholly enabled, which no row of the
    // phase table allows. The first flag holds back the phase fault until buttons and board agree
    // again; the second suspends the check of row colours by level.
    if (turn.levelEnded && m_board == Board::BlockedClicks)
        m_buttonsOffThePhaseTable = m_rowColoursUnreliable = true;
    // A new game repaints every row, which makes the colours reliable again. If Cmdnext is still
    // visible, a press could raise the level without a win, so the flag stays set.
    if (event == Event::NewGame && !now.next)
        m_rowColoursUnreliable = false;

    // Otherwise the buttons show one phase of the table, and the board agrees with it.
    const Standing standing{m_board, freeTargets(g.position()) > 0, g.filled(g.level()) >= 90, g.level() == 19};
    // Null when the flags fit no phase, which the next test and the fault message both allow for.
    const PhaseRow* phase = phaseOf(now);
    if (phase && phase->boardAgrees(standing))
        m_buttonsOffThePhaseTable = false;
    else if (!m_buttonsOffThePhaseTable)
        faults.push_back("visible " + describe(now) + (phase ? " is the phase " + std::string(phase->name)
                                                                   + ", which the board does not show"
                                                             : " is no phase of the game"));
}

void InvariantChecker::checkRows(Event event, const Turn& turn, Faults& faults) const
{
    const game::Frmtamblo& g = m_game;
    const auto& before = m_before.records;
    std::ostringstream os;
    const PhaseRow* phase = phaseOf(shownOf(g));
    // The current row turns green when its level is won and when the last level ends.
    const bool rowEnded = phase && (phase->phase == Phase::LevelWon || (phase->phase == Phase::GameOver && g.level() == 19));
    for (int n = 0; n < 20; ++n) {
        // Lbltaso stands for the whole row, and the other three labels must have its colour.
        const layout::Colour c = g.Lbltaso[n].foreColor();
        if (g.Lblmaara[n].foreColor() != c || g.Lblprosentti[n].foreColor() != c || g.Lblpisteet[n].foreColor() != c)
            os << "row " << n << " has labels of different colours; ";
        // Unless the event is one of those below, the row must keep the colour it had.
        layout::Colour want = before.Lbltaso[n].foreColor();
        if (event == Event::NewGame)
            want = n == 0 ? yellow : red;
        else if (event == Event::NextLevel && n == g.level())
            want = yellow;
        else if (turn.levelEnded && n == g.level() && (g.level() == 19 || g.filled(n) >= 90))
            want = green;
        if (c != want)
            os << "row " << n << " colour " << c << " after " << eventName(event) << ", expected " << want << "; ";
        // A second test that does not look at the state before. While index 2 is being played,
        // rows 0 and 1 are green, row 2 is yellow and rows 3 to 19 are red. A lost row below the
        // last level stays yellow.
        if (!m_rowColoursUnreliable) {
            const layout::Colour stands = n < g.level() ? green : n > g.level() ? red : rowEnded ? green : yellow;
            if (c != stands)
                os << "row " << n << " colour " << c << " at level index " << g.level() << ", expected " << stands << "; ";
        }
    }
    if (!os.str().empty())
        faults.push_back(os.str());
}

// What the game tells of the event and of each cell and row, against what the fields and colours show.
void InvariantChecker::checkFacts(Event event, int cell, const Turn& turn, Faults& faults)
{
    using game::CellState;
    using game::LevelEnd;
    using game::Refusal;
    using game::RowState;
    const game::Frmtamblo& g = m_game;
    // A new level has no player's cell yet and is not over.
    if (event == Event::Load || event == Event::NewGame || event == Event::NextLevel)
        m_pressedThisLevel = m_levelOver = false;
    if (event == Event::Cell) {
        m_pressedThisLevel = true;
        // Decided anew at each click, because a wholly enabled board can be clicked on after an
        // end, and the new position may have free targets.
        m_levelOver = turn.levelEnded;
    }
    const bool abandoned = m_board == Board::Quit;
    std::ostringstream os;

    const game::Event told = g.turn().event;
    // Event::Nothing calls no handler, so the turn still tells the event before it, and whatever
    // it tells is accepted.
    const game::Event want = event == Event::Load        ? game::Event::Load
                             : event == Event::Cell      ? game::Event::Cell
                             : event == Event::NewGame   ? game::Event::NewGame
                             : event == Event::NextLevel ? game::Event::NextLevel
                             : event == Event::Quit      ? game::Event::Quit
                             : event == Event::Tick      ? game::Event::Tick
                                                         : told;
    if (told != want || g.turn().level != g.level())
        os << "the turn tells event " << int(told) << " at level index " << g.turn().level << "; ";
    if (event == Event::Cell) {
        const game::Turn& t = g.turn();
        // Won needs no test for the last level, since turnOf() reports any end at index 19 as the
        // end of the game.
        const LevelEnd end = !turn.levelEnded ? LevelEnd::None
                             : !turn.gameEnded ? LevelEnd::Won
                             : g.level() == 19   ? LevelEnd::LastLevel
                                               : LevelEnd::Lost;
        // entered must be the opposite of blockedClick, so equality is the fault.
        if (t.cell != cell || t.entered == turn.blockedClick || t.moves != freeTargets(cell) || t.ended != end
            || t.newHighScore != m_newHighScore)
            os << "the turn of a click on " << cell << " tells cell " << t.cell << ", entered " << t.entered << ", "
               << t.moves << " moves, end " << int(t.ended) << ", new high score " << t.newHighScore << "; ";
    }
    if (event == Event::NextLevel && g.turn().blocked != 5 * g.level())
        os << "the level start tells " << g.turn().blocked << " cells blocked; ";
    if (event == Event::Quit && g.turn().total != g.points(20))
        os << "Quit tells a total of " << g.turn().total << "; ";

    // Until a cell is clicked in this level, g.position() still comes from earlier play, so no
    // player's cell is expected.
    const int player = m_pressedThisLevel ? g.position() : -1;
    if (g.playerCell() != player || g.abandoned() != abandoned || g.levelOver() != m_levelOver)
        os << "the player's cell is told as " << g.playerCell() << ", abandoned " << g.abandoned() << ", level over "
           << g.levelOver() << "; ";
    // -1 means that there is no player to count for, or that the game was abandoned; 0 means a
    // player who is stuck.
    if (g.playerMoves() != (player < 0 || abandoned ? -1 : freeTargets(player)))
        os << "the player is told " << g.playerMoves() << " moves; ";
    for (int i = 0; i < 100; ++i) {
        const game::CellControl& c = g.Lblruutu[i];
        // The player's cell also holds 1 and so is tested before Filled. Reachable goes by colour,
        // which takes in greens left from earlier clicks. After Quit the greens are still painted
        // but count as Free.
        const CellState s = i == player                                ? CellState::Player
                            : g.cells(i) == 1                          ? CellState::Filled
                            : c.backColor() == green && !abandoned     ? CellState::Reachable
                                                                       : CellState::Free;
        if (g.cellState(i) != s)
            os << "cell " << i << " is told as " << int(g.cellState(i)) << ", not " << int(s) << "; ";
        // The order sets which reason wins. An enabled cell is not refused even when the level is
        // over, and an abandoned game comes before a level that has ended.
        const Refusal r = c.enabled() ? Refusal::None
                          : abandoned  ? Refusal::Abandoned
                          : m_levelOver ? Refusal::LevelOver
                          : i == player ? Refusal::OwnCell
                                        : Refusal::NotReachable;
        if (g.refusal(i) != r)
            os << "a press on cell " << i << " is refused as " << int(g.refusal(i)) << ", not " << int(r) << "; ";
    }
    for (int n = 0; n < 20; ++n) {
        const layout::Colour c = g.Lbltaso[n].foreColor();
        const RowState s = g.rowState(n);
        // Yellow cannot tell a row in play from a lost one, so both states pass here and the test
        // after the loop demands Lost when a click ends the game below index 19.
        const bool agrees = c == green ? s == RowState::Won : c == red ? s == RowState::ToCome
                                                                     : s == RowState::Current || s == RowState::Lost;
        if (!agrees)
            os << "row " << n << " is told as " << int(s) << " in colour " << c << "; ";
    }
    if (event == Event::Cell && turn.gameEnded && g.level() < 19 && g.rowState(g.level()) != RowState::Lost)
        os << "the row of a lost game is not told as lost; ";
    if (!os.str().empty())
        faults.push_back(os.str());
}

}  // namespace testsupport
