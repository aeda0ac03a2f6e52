// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// A game written down and read back. The text holds the fields, the rows, the buttons, the random
// source's place and each cell as state and look; the captions and the rows' colours follow from the
// numbers and the rows, so they are not written. Reading checks the text against everything the rules
// keep true, so that what it gives back is a game the rules could have reached.
#include "game/frmtamblo.h"

#include "game/moverule.h"

#include <charconv>
#include <cstdint>
#include <vector>

namespace game {

namespace {

// The header of the form: serialise() writes this word and the version first, and read() demands
// both back before anything else. The version is matched as text, so "01" does not pass for "1".
constexpr std::string_view magic = "tamblo2-game";
constexpr int version = 1;
// The most a game can score: every free cell of every level, 100 - 5 i on level index i.
constexpr int mostTotal = 1050;

// A cell as two letters: its state, then its look, in capitals where the cell is enabled.
constexpr char stateLetters[4] = {'.', '#', '+', '@'};  // Free, Filled, Reachable, Player
// The order of the letters has to follow the enumerators: serialise() indexes each array with the
// enum's value, and read() casts the index it finds back to the enum. The look letters have to
// stay lower case, because a capital tells that the cell is enabled.
constexpr char lookLetters[4] = {'f', 'r', 'y', 'g'};   // Face, Red, Yellow, Green
constexpr char rowLetters[4] = {'T', 'C', 'W', 'L'};    // ToCome, Current, Won, Lost

// Taking the array by reference fixes its length at four, so a fifth state or look needs a change
// here as well as in its letters.
int indexOf(const char (&letters)[4], char c)
{
    for (int i = 0; i < 4; ++i)
        if (letters[i] == c)
            return i;
    return -1;
}

// The words of the text, one at a time, each a run of printable characters between single blanks or
// line ends; whatever else the text holds makes it no game.
class Reader {
public:
    // The reader keeps a view and hands out views into it, so the text has to outlive the reader
    // and every word taken from it.
    explicit Reader(std::string_view text) : m_text(text) {}

    bool failed() const { return !m_error.empty(); }
    const std::string& error() const { return m_error; }
    // The first error is kept and later ones are dropped. Once it is set, word() gives an empty
    // view and number() its lower bound without moving on, so a caller can read field after field
    // and ask failed() only where it would use a word itself.
    void fail(std::string why)
    {
        if (m_error.empty())
            m_error = std::move(why);
    }

    // Returns the characters up to the next blank or line end and steps over that one separator.
    // In "level 3" the first call gives "level" and leaves the reader at the 3. Blanks and line
    // ends count alike, so the line breaks serialise() puts in are for the eye only.
    std::string_view word(std::string_view what)
    {
        if (failed())
            return {};
        if (m_at >= m_text.size()) {
            fail("the text ends where " + std::string(what) + " should follow");
            return {};
        }
        const std::size_t start = m_at;
        while (m_at < m_text.size() && m_text[m_at] != ' ' && m_text[m_at] != '\n') {
            const auto c = static_cast<unsigned char>(m_text[m_at]);
            // The cast to unsigned char above keeps bytes over 0x7F from comparing as negative
            // numbers. Tabs and carriage returns fall below 0x21, so a text with CR LF line ends
            // is refused at its first carriage return.
            if (c < 0x21 || c > 0x7E) {
                fail("a byte that is no part of the form at offset " + std::to_string(m_at));
                return {};
            }
            ++m_at;
        }
        // Two separators in a row, or one at the very start, end up here, since only one is
        // skipped after a word.
        if (m_at == start) {
            fail("an empty word at offset " + std::to_string(m_at) + " where " + std::string(what) + " should be");
            return {};
        }
        const std::string_view w = m_text.substr(start, m_at - start);
        // At the end of the text there is nothing to skip, so the last cell may stand with or
        // without a separator after it.
        if (m_at < m_text.size())
            ++m_at;  // the one separator
        return w;
    }

    void expect(std::string_view name)
    {
        const std::string_view w = word(name);
        if (!failed() && w != name)
            fail("\"" + std::string(name) + "\" expected, \"" + std::string(w) + "\" found");
    }

    // A decimal number lo..hi, written as serialise() writes it: no sign but a minus, no leading zero.
    int number(std::string_view what, int lo, int hi)
    {
        const std::string_view w = word(what);
        if (failed())
            return lo;
        int value = 0;
        const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), value);
        // A one-character word needs no test here: "0" is fine, and a lone "-" fails in
        // from_chars. Longer ones may not start with 0 or -0, so "07" and "-0" are refused. w[1]
        // exists because word() gives no empty word without failing, and length one is settled
        // first.
        const bool canonical = w.size() == 1 || (w[0] != '0' && !(w[0] == '-' && w[1] == '0'));
        // from_chars takes no plus sign and stops at the first character that is no digit, so "5a"
        // leaves end short of the word. A value too large for int sets ec and is reported as no
        // number.
        if (ec != std::errc() || end != w.data() + w.size() || !canonical) {
            fail(std::string(what) + ": \"" + std::string(w) + "\" is not a number");
            return lo;
        }
        if (value < lo || value > hi) {
            fail(std::string(what) + " " + std::to_string(value) + " is not in " + std::to_string(lo) + ".."
                 + std::to_string(hi));
            return lo;
        }
        return value;
    }

    // After a failure this is false, as number() then gives 0.
    bool flag(std::string_view what) { return number(what, 0, 1) == 1; }

    // A whole game has been read only if the last word and its separator used up the text.
    void end()
    {
        if (!failed() && m_at != m_text.size())
            fail("more text after the game, at offset " + std::to_string(m_at));
    }

private:
    std::string_view m_text;
    std::size_t m_at = 0;
    // An empty message means that nothing failed, so every call of fail() has to bring some words.
    std::string m_error;
};

// What the text says, before it is checked.
struct Written {
    // Plain int holds the numbers as read; restore() narrows them to the game's 16-bit fields only
    // after the ranges and rules have been checked.
    int level = 0, position = 0, movecount = 0, highscore = 0, blockcount = 0, blockplaced = 0, drawncell = 0;
    std::array<int, 20> filled{};
    std::array<int, 21> points{};
    std::array<RowState, 20> rows{};
    bool noMore = false, newGame = false, next = false, quit = false, high = false, abandoned = false;
    std::uint64_t random = 0;
    std::array<CellState, 100> states{};
    std::array<CellControl::Look, 100> looks{};
    std::array<bool, 100> enabled{};
};

// Takes the words in exactly the order serialise() writes them; a field added to one has to be
// added at the same place in the other. The ranges here are those a field can have by itself,
// which also makes the numbers fit to index arrays in broken(). How the fields fit together is
// left to broken().
void read(Reader& in, Written& w)
{
    in.expect(magic);
    const std::string_view v = in.word("the version");
    if (!in.failed() && v != std::to_string(version))
        in.fail("version \"" + std::string(v) + "\" of the form; this program reads version "
                + std::to_string(version));
    in.expect("level");
    w.level = in.number("level", 0, 19);
    in.expect("position");
    w.position = in.number("position", 0, 99);
    in.expect("movecount");
    w.movecount = in.number("movecount", 0, 0);  // the check counts within a turn and ends at 0
    in.expect("highscore");
    // The bound is the sum of the free cells over the levels: 20 * 100 - 5 * (0 + 1 + ... + 19) =
    // 2000 - 950 = 1050.
    w.highscore = in.number("highscore", 0, mostTotal);
    in.expect("blockcount");
    // The last level, index 19, blocks the most cells: 5 * 19 = 95.
    w.blockcount = in.number("blockcount", 0, 95);
    in.expect("blockplaced");
    w.blockplaced = in.number("blockplaced", 0, 95);
    in.expect("drawncell");
    w.drawncell = in.number("drawncell", 0, 98);
    in.expect("filled");
    for (int& f : w.filled)
        f = in.number("a filled count", 0, 100);
    in.expect("points");
    for (int& p : w.points)
        p = in.number("a score", 0, mostTotal);
    in.expect("rows");
    const std::string_view rows = in.word("the rows");
    if (!in.failed() && rows.size() != 20)
        in.fail("rows: " + std::to_string(rows.size()) + " letters for 20 rows");
    // Indexing rows[i] relies on the length test above: a word of any other length has set the
    // error, and the loop then does not start.
    for (std::size_t i = 0; !in.failed() && i < 20; ++i) {
        const int r = indexOf(rowLetters, rows[i]);
        if (r < 0)
            in.fail("row " + std::to_string(i) + ": \"" + std::string(1, rows[i]) + "\" is no row state");
        w.rows[i] = static_cast<RowState>(r < 0 ? 0 : r);
    }
    in.expect("shown");
    w.noMore = in.flag("Lblnomore's visible flag");
    w.newGame = in.flag("Cmdnew's visible flag");
    w.next = in.flag("Cmdnext's visible flag");
    w.quit = in.flag("Cmdquit's visible flag");
    w.high = in.flag("the high score's visible flag");
    in.expect("abandoned");
    w.abandoned = in.flag("abandoned");
    in.expect("random");
    const std::string_view kind = in.word("the random source");
    if (!in.failed() && kind != "pcg32")
        in.fail("a game drawing from a source other than the program's generator (\"" + std::string(kind)
                + "\") cannot be restored");
    const std::string_view state = in.word("the generator's state");
    if (!in.failed()) {
        // Unsigned from_chars takes neither a sign nor a 0x prefix, and sixteen hex digits fill 64
        // bits exactly, so no value can overflow. Capital digits are read too, though serialise()
        // writes small ones.
        const auto [end, ec] = std::from_chars(state.data(), state.data() + state.size(), w.random, 16);
        if (state.size() != 16 || ec != std::errc() || end != state.data() + state.size())
            in.fail("the generator's state \"" + std::string(state) + "\" is not 16 hexadecimal digits");
    }
    in.expect("cells");
    for (std::size_t i = 0; !in.failed() && i < 100; ++i) {
        const std::string_view c = in.word("a cell");
        if (in.failed())
            break;
        // "+G" reads as Reachable, Green and enabled; ".f" as Free, Face and disabled. The capital
        // is turned into its small letter before the lookup, and a word of any other length gets
        // index -1 and is refused.
        const bool enabled = c.size() == 2 && c[1] >= 'A' && c[1] <= 'Z';
        const int s = c.size() == 2 ? indexOf(stateLetters, c[0]) : -1;
        const int l = c.size() == 2 ? indexOf(lookLetters, enabled ? static_cast<char>(c[1] - 'A' + 'a') : c[1]) : -1;
        if (s < 0 || l < 0) {
            in.fail("cell " + std::to_string(i) + ": \"" + std::string(c) + "\" is no cell");
            break;
        }
        w.states[i] = static_cast<CellState>(s);
        w.looks[i] = static_cast<CellControl::Look>(l);
        w.enabled[i] = enabled;
    }
    in.end();
}

// The player's cell is a filled one with a mark of its own, so counts of filled cells have to
// include it.
bool isFilled(CellState s)
{
    return s == CellState::Filled || s == CellState::Player;
}

// The first rule of the game the text breaks, or "".
std::string broken(const Written& w)
{
    using Look = CellControl::Look;
    const int L = w.level;
    auto at = [](const char* what, int i) { return std::string(what) + " " + std::to_string(i); };

    // The level start's draw: Next level draws 5 cells a level; before the first draw nothing is drawn.
    if (w.blockcount % 5 != 0 || (L > 0 && w.blockcount != 5 * L))
        return "blockcount " + std::to_string(w.blockcount) + " is not what a start of level index " + std::to_string(L)
               + " blocks";
    // On level index 0 the test above takes any multiple of 5 up to 95 as blockcount; from index 1
    // on it has to be 5 times the index, such as 15 on index 3.
    if (w.blockplaced != w.blockcount)
        return "blockplaced differs from blockcount: a draw ends only with every cell blocked";
    if (w.blockcount == 0 && w.drawncell != 0)
        return "a cell drawn before any level start drew one";
    // Nothing frees a cell within a level, so the one drawn last has to be filled still.
    if (L > 0 && !isFilled(w.states[static_cast<std::size_t>(w.drawncell)]))
        return "the cell drawn last is free";

    // The table: the levels played so far, the one being played, and the ones to come.
    bool toComeAtStart = true;
    // Finds out which of two pictures the levels to come show: all at their start count 5 * i, or
    // all 0. One count that is off makes the next loop ask for 0 everywhere, so a mixture fails.
    // With L = 17, counts 90 and 95 pass, 0 and 0 pass, 90 and 0 do not.
    for (int i = L + 1; i < 20; ++i)
        toComeAtStart = toComeAtStart && w.filled[static_cast<std::size_t>(i)] == 5 * i;
    for (int i = L + 1; i < 20; ++i)
        if (w.filled[static_cast<std::size_t>(i)] != (toComeAtStart ? 5 * i : 0))
            return at("the filled count of level index", i) + " is neither what New game nor what the load gives it";
    int sum = 0;
    for (int i = 0; i < 20; ++i) {
        const auto u = static_cast<std::size_t>(i);
        // Each cell entered scores one point, so score and filled count determine each other: 40
        // filled on level index 3 means 40 - 15 = 25 entered and a score of 25. A level to come
        // has entered nothing and has to score 0.
        const int entered = i <= L ? w.filled[u] - 5 * i : 0;
        if (entered < 0)
            return at("level index", i) + " has fewer cells filled than its start blocks";
        if (w.points[u] != entered)
            return at("the score of level index", i) + " is not the count of cells entered on it";
        sum += w.points[u];
        if ((i > L) != (w.rows[u] == RowState::ToCome))
            return at("row", i) + (i > L ? " is not a level to come" : " is a level to come, but played");
        if (w.rows[u] == RowState::Won && i < 19 && w.filled[u] < 90)
            return at("row", i) + " is won with fewer than 90 cells filled";
        if (w.rows[u] == RowState::Lost && i == 19)
            return "the last level is lost: it only ends";
    }
    // Entry 20 is the total, and the loop above has summed entries 0 to 19.
    if (w.points[20] != sum)
        return "the total is not the sum of the levels' scores";

    // The board.
    int filledCells = 0, players = 0, yellows = 0;
    for (std::size_t i = 0; i < 100; ++i) {
        filledCells += isFilled(w.states[i]);
        players += w.states[i] == CellState::Player;
        yellows += w.looks[i] == Look::Yellow;
    }
    // Only the level being played has its cells in the text; for earlier levels the count is all
    // that remains.
    if (filledCells != w.filled[static_cast<std::size_t>(L)])
        return "the filled count of the level differs from the filled cells on the board";
    if (players > 1)
        return "more than one cell is the player's";
    const bool hasPlayer = players == 1;
    // Without a player's cell the position is tied to nothing, since it may still be that of an
    // earlier level.
    if (hasPlayer && w.states[static_cast<std::size_t>(w.position)] != CellState::Player)
        return "the player's cell is not the position";
    std::bitset<100> targets;
    if (hasPlayer)
        for (std::int16_t t : moveTargets(w.position))
            if (!isFilled(w.states[static_cast<std::size_t>(t)]))
                targets.set(static_cast<std::size_t>(t));
    // Since a free cell was entered in this level, the board shows the last move; before, the level's
    // start with whatever clicks on blocked cells coloured.
    const bool moved = w.points[static_cast<std::size_t>(L)] > 0;
    // With a cell entered there has to be exactly one yellow cell, at the position. The loop below
    // lets neither a Filled nor a free cell be yellow, so together they make the position the
    // player's cell. With nothing entered, no cell may be yellow.
    if (yellows != (moved ? 1 : 0) || (moved && w.looks[static_cast<std::size_t>(w.position)] != Look::Yellow))
        return moved ? "the cell entered last is not the one yellow cell"
                     : "a yellow cell on a level with nothing entered";
    for (std::size_t i = 0; i < 100; ++i) {
        const CellState s = w.states[i];
        const Look look = w.looks[i];
        auto cell = [i, &at] { return at("cell", static_cast<int>(i)); };
        // Quitting takes away the enabled flags and the Reachable states but may leave green
        // behind, which is why the test of green against Reachable further down skips an abandoned
        // board.
        if (w.abandoned && (w.enabled[i] || s == CellState::Reachable))
            return cell() + " offers a move on an abandoned board";
        if (s == CellState::Filled && look != Look::Red)
            return cell() + " is filled and not red";
        // A player's cell that is red is a blocked one pressed before any free cell was entered.
        if (s == CellState::Player && look != (moved ? Look::Yellow : Look::Red))
            return cell() + " is the player's and neither entered nor a blocked one";
        if (!isFilled(s) && (look == Look::Red || look == Look::Yellow))
            return cell() + " is free and coloured as a filled one";
        if (!w.abandoned && (s == CellState::Reachable) != (look == Look::Green))
            return cell() + (s == CellState::Reachable ? " is reachable and not green" : " is green and not reachable");
        if (moved) {
            // After a move green has to match the free targets both ways, since the last check
            // coloured the board afresh.
            if (!isFilled(s) && targets[i] != (look == Look::Green))
                return cell() + (targets[i] ? " is a free target of the player's cell and not green"
                                          : " is green and not a target of the player's cell");
            if (!w.abandoned && w.enabled[i] != (s == CellState::Reachable))
                return cell() + (w.enabled[i] ? " takes a press after a move that left it out"
                                              : " is reachable and disabled");
        } else {
            // Until a free cell is entered every cell takes a press, the blocked ones included.
            if (!w.abandoned && !w.enabled[i])
                return cell() + " is disabled at a level's start";
            if (!hasPlayer && look == Look::Green)
                return cell() + " is green before any press";
            // This holds one way only: green cells that are not targets pass, as earlier presses
            // on blocked cells may have coloured them.
            if (hasPlayer && targets[i] && look != Look::Green)
                return cell() + " is a free target of the player's cell and not green";
        }
    }

    // The buttons and "No more moves!" as the turns leave them.
    const auto row = w.rows[static_cast<std::size_t>(L)];
    // Quit shows exactly while the level is in play, so both a missing and a surplus button are
    // refused.
    if (w.quit != (!w.abandoned && row == RowState::Current))
        return w.quit ? "Quit shows on a level that is over or abandoned" : "Quit is hidden on a level in play";
    if (w.abandoned && !w.newGame)
        return "New game is hidden on an abandoned game";
    if (w.noMore && !w.newGame)
        return "\"No more moves!\" shows without New game";
    // The game is over once the last level has ended, which its row tells as Won, or any level is
    // lost.
    bool ended = w.rows[19] == RowState::Won;
    for (RowState r : w.rows)
        ended = ended || r == RowState::Lost;
    if (ended && !w.noMore)
        return "a game lost or ended without \"No more moves!\"";
    if (w.newGame && !w.noMore && !w.abandoned && L == 0)
        return "New game shows on a first level in play that no Quit left";
    if (w.next && L == 19)
        return "Next level shows on the last level";
    // The reverse is not asked for: below level index 19, Next level may show beside a row that is
    // not won.
    if (row == RowState::Won && L < 19 && !w.next)
        return "Next level is hidden on a won level";
    if (w.high != (w.highscore > 0))
        return w.high ? "the high score shows before any game ended" : "the high score is hidden";
    if (hasPlayer && targets.none()) {
        // The last press left no move: it ended the level, and nothing but Quit came after it.
        const bool lastLevel = L == 19, won = w.filled[static_cast<std::size_t>(L)] >= 90;
        // Reads as: the last level has to be Won, another level Won from 90 filled cells on, and
        // Lost below that. On level index 2, 90 filled asks for Won and 89 for Lost, the latter
        // with "No more moves!" showing.
        if (lastLevel ? row != RowState::Won : won ? row != RowState::Won : row != RowState::Lost)
            return "the row of a level that is over does not say how it ended";
        if ((lastLevel || !won) && !w.noMore)
            return "a game over without \"No more moves!\"";
    }
    // restore() takes the empty string as the sign that every rule holds.
    return "";
}

}  // namespace

// Needs a game that holds its random source; one that has been moved from has none for random() to
// return.
std::string Frmtamblo::serialise() const
{
    std::string out;
    out.reserve(560);
    // A 64-bit long takes at most 20 characters with its sign, so 24 are enough. to_chars writes
    // no terminating zero, hence the append up to the end it returns.
    auto number = [&out](long value) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        out.append(digits, end);
    };
    out.append(magic).append(" ");
    number(version);
    // The name brings its own separator: " position" starts with a blank, "level" follows a line
    // end, and the empty name used for lists leaves just the blank before the number.
    auto field = [&](const char* name, long value) {
        out.append(name).append(" ");
        number(value);
    };
    out += "\n";
    field("level", m_level);
    field(" position", m_position);
    field(" movecount", m_movecount);
    field(" highscore", m_highscore);
    field(" blockcount", m_blockcount);
    field(" blockplaced", m_blockplaced);
    // The field is a float but holds a whole number, so the cast loses nothing.
    field(" drawncell", static_cast<long>(m_drawncell));
    out += "\nfilled";
    for (std::int16_t f : m_filled)
        field("", f);
    out += "\npoints";
    for (std::int16_t p : m_points)
        field("", p);
    out += "\nrows ";
    for (RowState r : m_rowStates)
        out += rowLetters[static_cast<int>(r)];
    out += "\nshown";
    // The order is the one read() assigns the flags in. Lblhigh2 speaks for both high score
    // labels, and restore() sets the two from this one flag.
    for (bool shown : {Lblnomore.visible(), Cmdnew.visible(), Cmdnext.visible(), Cmdquit.visible(), Lblhigh2.visible()})
        out += shown ? " 1" : " 0";
    out += m_abandoned ? "\nabandoned 1" : "\nabandoned 0";
    if (const auto* generator = dynamic_cast<const Generator*>(&random())) {
        // Sixteen hex digits, zeros in front: by hand, since printf's formatting would bring most of the
        // C library's into the page's module.
        static constexpr char digits[] = "0123456789abcdef";
        char hex[16];
        std::uint64_t state = generator->state();
        // Fills the digits from the right, the lowest four bits first. A state of 0x1F gives "f"
        // at index 15, "1" at 14 and zeros before them, so the word has the sixteen digits read()
        // insists on.
        for (int i = 15; i >= 0; --i, state >>= 4)
            hex[i] = digits[state & 0xFu];
        out.append("\nrandom pcg32 ").append(hex, sizeof hex);
    } else {
        // The 0 stands where the generator's state would, which keeps the number of words the
        // same; read() already stops at "other".
        out += "\nrandom other 0";
    }
    out += "\ncells";
    for (std::size_t i = 0; i < 100; ++i) {
        const CellControl& c = Lblruutu[i];
        const char look = lookLetters[static_cast<int>(c.look())];
        // Ten cells to a line draw the board; the first line end also parts the cells from their
        // heading.
        out += i % 10 == 0 ? '\n' : ' ';
        out += stateLetters[static_cast<int>(c.state())];
        out += c.enabled() ? static_cast<char>(look - 'a' + 'A') : look;
    }
    out += "\n";
    return out;
}

// Builds a game only after every check has passed, so a refused text leaves nothing half restored.
// The error pointer may be null, and its string is left alone on success.
std::optional<Frmtamblo> Frmtamblo::restore(std::string_view text, std::string* error)
{
    Reader in(text);
    Written w;
    read(in, w);
    // broken() runs only on a text read in full, since it indexes the board with the numbers found
    // and counts on their ranges.
    std::string why = in.failed() ? in.error() : broken(w);
    if (!why.empty()) {
        if (error)
            *error = "not a Tamblo II game: " + why;
        return std::nullopt;
    }

    Frmtamblo g(std::make_unique<Generator>(w.random));
    g.m_level = static_cast<std::int16_t>(w.level);
    g.m_position = static_cast<std::int16_t>(w.position);
    g.m_movecount = static_cast<std::int16_t>(w.movecount);
    g.m_highscore = static_cast<std::int16_t>(w.highscore);
    g.m_blockcount = static_cast<std::int16_t>(w.blockcount);
    g.m_blockplaced = static_cast<std::int16_t>(w.blockplaced);
    g.m_drawncell = static_cast<float>(w.drawncell);
    g.m_abandoned = w.abandoned;
    g.m_rowStates = w.rows;
    for (int i = 0; i < 21; ++i)
        g.m_points[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(w.points[static_cast<std::size_t>(i)]);
    for (int i = 0; i < 20; ++i) {
        const auto u = static_cast<std::size_t>(i);
        g.m_filled[u] = static_cast<std::int16_t>(w.filled[u]);
        // The rows to come show the filled count their start will have, whatever the field holds yet.
        g.Lblmaara[u].setCaption(layout::numberCaption(i <= w.level ? w.filled[u] : 5 * i));
        g.Lblpisteet[u].setCaption(layout::numberCaption(w.points[u]));
        const RowState r = w.rows[u];
        // A lost row is yellow like the current one, so the colour does not tell them apart; the
        // row state does.
        g.setRowColor(i, r == RowState::ToCome ? layout::red : r == RowState::Won ? layout::green : layout::yellow);
    }
    g.Lblpisteet[20].setCaption(layout::numberCaption(w.points[20]));
    g.Lblhigh2.setCaption(layout::numberCaption(w.highscore));
    g.Lblnomore.setVisible(w.noMore);
    g.Cmdnew.setVisible(w.newGame);
    g.Cmdnext.setVisible(w.next);
    g.Cmdquit.setVisible(w.quit);
    g.Lblhigh1.setVisible(w.high);
    g.Lblhigh2.setVisible(w.high);
    for (std::size_t i = 0; i < 100; ++i) {
        // State, look and enabled flag go in together. cells(i) reads from this record too, so
        // there is no second copy of the board to fill.
        g.Lblruutu[i].assign(CellControl::bitsOf(w.states[i], w.looks[i], w.enabled[i]));
    }
    // This has to come after the last setter, because the records note the changes made above and
    // a restored game is to carry no marks.
    g.clearChanges();
    g.clearStateChanges();
    g.m_turn = Turn{};
    // The fresh Turn tells of no event, but its level has to be that of the restored game.
    g.m_turn.level = w.level;
    return g;
}

}  // namespace game
