// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// Writes the page as the game stands at load, from the layout and the game's records: index.html with
// every control in it, layout.css with each control at its box, the web app's manifest, and fonts.tsv,
// what the fonts must hold. Run at build time: `page SITE_DIR WORK_DIR DESCRIPTION`. The page goes to
// WORK_DIR as index.html.in, for site.py to put the whole stylesheet in, where the first paint need
// not wait for another file; the CSS and the fonts' needs go there too.
#include "form/reading.h"
#include "game/words.h"
#include "game/catalogue.h"
#include "web/bindings.h"
#include "web/catalogues.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using game::Control;
using layout::pixels;
namespace words = game::words;

[[noreturn]] void fail(const std::string& why)
{
    std::fprintf(stderr, "page: %s\n", why.c_str());
    std::exit(1);
}

std::string escaped(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string json(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + '"';
}

std::string px(int value)
{
    return value == 0 ? "0" : std::to_string(value) + "px";
}

bool isCellSpec(const layout::LabelSpec& s)
{
    return s.name == "Lblruutu";
}

struct Box {
    int left, top, width, height;  // pixels
};

Box boxOf(const layout::Rect& r)
{
    return {pixels(r.left), pixels(r.top), pixels(r.width), pixels(r.height)};
}

Box boxOf(const layout::LineSpec& s)
{
    const int x1 = pixels(s.x1), y1 = pixels(s.y1), x2 = pixels(s.x2), y2 = pixels(s.y2);
    return {std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1};
}

Box unite(const Box& a, const Box& b)
{
    const int left = std::min(a.left, b.left), top = std::min(a.top, b.top);
    const int right = std::max(a.left + a.width, b.left + b.width), bottom = std::max(a.top + a.height, b.top + b.height);
    return {left, top, right - left, bottom - top};
}

std::string boxCss(const Box& b, const Box& origin)
{
    return "left:" + px(b.left - origin.left) + ";top:" + px(b.top - origin.top) + ";width:" + px(b.width)
           + ";height:" + px(b.height);
}

std::string_view alignCss(layout::Align a)
{
    switch (a) {
    case layout::Align::Centre: return "center";
    case layout::Align::Right: return "right";
    case layout::Align::Left: break;
    }
    return "left";
}

std::string_view fontClass(layout::Font f)
{
    switch (f) {
    case layout::Font::Table: return "f-table";
    case layout::Font::Title: return "f-title";
    case layout::Font::Credit: return "f-credit";
    case layout::Font::Default: break;
    }
    return "";
}

// One file a face: the title and the credit lines share theirs.
std::string fontFile(layout::Font f)
{
    return f == layout::Font::Table ? "fonts/table.woff2" : "fonts/title.woff2";
}

// The characters each font must hold: the captions at load, and the digits of those the game changes.
class FontNeeds {
public:
    void add(layout::Font f, std::string_view text)
    {
        if (f != layout::Font::Default)
            m_chars[f] += text;
    }
    void write(const std::string& path) const
    {
        std::ofstream out(path);
        for (const auto& [font, chars] : m_chars) {
            const layout::FontSpec wanted = layout::fontSpec(font);
            std::set<std::string> glyphs;  // UTF-8 sequences, each once
            const std::string all = chars + " -0123456789";
            for (std::size_t i = 0; i < all.size();) {
                std::size_t n = 1;
                while (i + n < all.size() && (static_cast<unsigned char>(all[i + n]) & 0xC0) == 0x80)
                    ++n;
                glyphs.insert(all.substr(i, n));
                i += n;
            }
            std::string set;
            for (const std::string& g : glyphs)
                set += g;
            // 96 pixels to the inch, 72 points.
            out << fontClass(font) << '\t' << fontFile(font) << '\t' << wanted.face << '\t' << wanted.weight << '\t' << (wanted.italic ? 1 : 0) << '\t'
                << wanted.pointSize * 96.0 / 72.0 << '\t' << wanted.ascent << '\t' << set << '\n';
        }
        if (!out)
            fail("cannot write " + path);
    }

private:
    std::map<layout::Font, std::string> m_chars;
};

// The page: each group of controls is a block of its own, at its box on the desktop's form and one
// under the other on a narrow screen, in the order a screen reader reads the window.
class Writer {
public:
    Writer() : m_page(), m_game(m_page.game()), m_layout(layout::controls()) {}

    void write(const std::string& site, const std::string& work, std::string_view description)
    {
        body();
        std::ofstream html(work + "/index.html.in");
        // The notice says, when it must, that a game kept from before could not be read back.
        html << head() << "<body>\n<main id=\"form\">\n" << m_html.str()
             << "</main>\n<p id=\"notice\" hidden></p>\n</body>\n</html>\n";
        std::ofstream css(work + "/layout.css");
        css << m_css.str();
        if (!html || !css)
            fail("cannot write into " + site + " and " + work);
        m_fonts.write(work + "/fonts.tsv");
        std::ofstream manifest(site + "/manifest.webmanifest");
        manifest << manifestText(description);
        if (!manifest)
            fail("cannot write the manifest");
    }

private:
    static std::string manifestText(std::string_view description)
    {
        const std::string name = json(layout::form.caption), colour = json(web::cssColour(layout::form.backColor));
        std::ostringstream m;
        m << "{\n  \"name\": " << name << ",\n  \"short_name\": " << name << ",\n  \"description\": " << json(description)
          << ",\n  \"lang\": \"en\",\n  \"start_url\": \"./\",\n  \"scope\": \"./\",\n  \"display\": \"standalone\",\n"
          << "  \"background_color\": " << colour << ",\n  \"theme_color\": " << colour << ",\n  \"icons\": [\n";
        const int sizes[] = {48, 192, 512};
        for (int size : sizes)
            m << "    {\"src\": \"icons/tamblo2-" << size << ".png\", \"sizes\": \"" << size << 'x' << size
              << "\", \"type\": \"image/png\"}" << (size == sizes[2] ? "\n" : ",\n");
        m << "  ]\n}\n";
        return m.str();
    }

    std::string head()
    {
        std::ostringstream h;
        h << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
          // The page's own files and nothing else, and the one stylesheet written into it by its hash;
          // the module compiles its own code only.
          << "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; script-src 'self' "
             "'wasm-unsafe-eval'; style-src @STYLE_HASH@; font-src 'self'; img-src 'self'; connect-src 'self'; "
             "manifest-src 'self'; worker-src 'self'; base-uri 'none'; form-action 'none'\">\n"
          << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
          << "<title>" << escaped(layout::form.caption) << "</title>\n"
          << "<meta name=\"theme-color\" content=\"" << web::cssColour(layout::form.backColor) << "\">\n"
          << "<link rel=\"manifest\" href=\"manifest.webmanifest\">\n";
        for (int size : {16, 32, 48})
            h << "<link rel=\"icon\" href=\"icons/tamblo2-" << size << ".png\" sizes=\"" << size << 'x' << size
              << "\">\n";
        for (const std::string& font : {fontFile(layout::Font::Table), fontFile(layout::Font::Title)})
            h << "<link rel=\"preload\" href=\"" << font << "\" as=\"font\" type=\"font/woff2\" crossorigin>\n";
        // Only the fonts are fetched ahead: the game's module is not needed to draw the page, and would
        // only compete with them for the first paint.
        h << "<style>@STYLE@</style>\n"
          << "<script type=\"module\" src=\"tamblo.mjs\"></script>\n</head>\n";
        return h.str();
    }

    void body()
    {
        m_css << "#form{width:" << px(pixels(layout::form.clientWidth)) << ";height:"
              << px(pixels(layout::form.clientHeight)) << ";background:" << web::cssColour(layout::form.backColor)
              << "}\n";
        // Each part in its group, a group opened at its first part and closed after its last.
        std::string_view group;
        for (layout::Reading part : layout::readingOrder) {
            const std::string_view in = groupOf(part);
            if (in != group) {
                if (!group.empty())
                    close();
                group = in;
                if (!group.empty())
                    open(group, groupBox(group));
            }
            write(part);
        }
        if (!group.empty())
            close();
        std::size_t controls = 3 + m_layout.Line1.size();
        layout::forEachLabel([&controls](const layout::LabelSpec& s) { controls += !isCellSpec(s); }, m_layout);
        if (m_placed.size() != controls)
            fail("the page places " + std::to_string(m_placed.size()) + " of the " + std::to_string(controls)
                 + " controls besides the cells");
    }

    // The page's block that holds the part, "" for none.
    static std::string_view groupOf(layout::Reading part)
    {
        using layout::Reading;
        switch (part) {
        case Reading::Title: return "g-title";
        case Reading::Instructions: return "g-instructions";
        case Reading::NewGame:
        case Reading::NextLevel: return "g-level-buttons";
        case Reading::NoMore: return "g-nomore";
        case Reading::Rows:
        case Reading::Total: return "g-table";
        case Reading::HighScore: return "g-high";
        // Quit first, as a screen reader reads the window: Quit, then the credit lines.
        case Reading::Quit:
        case Reading::Copyright:
        case Reading::Credit: return "g-footer";
        case Reading::Board:  // a group of its own, with its rows
        case Reading::Announcer: break;
        }
        return {};
    }

    Box groupBox(std::string_view group) const
    {
        const layout::Layout& l = m_layout;
        if (group == "g-title")
            return boxOf(l.Lblots.box);
        if (group == "g-instructions")
            return around({&l.Lblohje1, &l.Lblohje2, &l.Lblohje3, &l.Lblohje4});
        if (group == "g-level-buttons")
            return unite(boxOf(l.Cmdnew.box), boxOf(l.Cmdnext.box));
        if (group == "g-nomore")
            return boxOf(l.Lblnomore.box);
        if (group == "g-table") {
            std::vector<const layout::LabelSpec*> labels{&l.Lbllevel, &l.Lblfilled, &l.Lblscore, &l.Lbltotal};
            for (std::size_t i = 0; i < 20; ++i)
                labels.insert(labels.end(), {&l.Lbltaso[i], &l.Lblmaara[i], &l.Lblprosentti[i], &l.Lblpisteet[i]});
            labels.push_back(&l.Lblpisteet[20]);
            Box box = around(labels);
            for (const auto& line : l.Line1)
                box = unite(box, boxOf(line));
            return box;
        }
        if (group == "g-high")
            return around({&l.Lblhigh1, &l.Lblhigh2});
        if (group == "g-footer")
            return unite(boxOf(l.Cmdquit.box), around({&l.Lblkvo, &l.Lblwritten}));
        fail("no group " + std::string(group));
        return {};
    }

    void write(layout::Reading part)
    {
        using layout::Reading;
        const layout::Layout& l = m_layout;
        const game::Frmtamblo& g = m_game;
        switch (part) {
        case Reading::Title: label(l.Lblots, g.Lblots, "h1", Spoken::AsShown); break;
        case Reading::Instructions:
            m_html << "<p id=\"" << web::instructionsId << "\" class=\"sr\">" << escaped(words::instructions(g)) << "</p>\n";
            for (auto [s, r] : {std::pair{&l.Lblohje1, &g.Lblohje1}, {&l.Lblohje2, &g.Lblohje2}, {&l.Lblohje3, &g.Lblohje3},
                                {&l.Lblohje4, &g.Lblohje4}})
                label(*s, *r);
            break;
        case Reading::Board: board(); break;
        case Reading::NewGame: button(l.Cmdnew, g.Cmdnew, 0); break;
        case Reading::NextLevel: button(l.Cmdnext, g.Cmdnext, 1); break;
        case Reading::NoMore: label(l.Lblnomore, g.Lblnomore, "div", Spoken::AsShown); break;
        case Reading::Rows: rows(); break;
        case Reading::Total: total(); break;
        case Reading::HighScore:
            m_html << "<p id=\"" << web::highScoreId << "\" class=\"sr\"" << (g.Lblhigh2.visible() ? "" : " hidden") << ">"
                   << escaped(words::highScoreName(g)) << "</p>\n";
            label(l.Lblhigh1, g.Lblhigh1);
            label(l.Lblhigh2, g.Lblhigh2);
            break;
        case Reading::Quit: button(l.Cmdquit, g.Cmdquit, 2); break;
        case Reading::Copyright: label(l.Lblkvo, g.Lblkvo, "div", Spoken::AsShown); break;
        case Reading::Credit: label(l.Lblwritten, g.Lblwritten, "div", Spoken::AsShown); break;
        case Reading::Announcer: m_html << "<div id=\"announcer\" class=\"sr\" aria-live=\"polite\"></div>\n"; break;
        }
    }

    void board()
    {
        const auto& cells = m_layout.Lblruutu;
        const Box first = boxOf(cells[0].box);
        const int pitch = pixels(cells[1].box.left - cells[0].box.left);
        const int overlap = first.width - pitch;
        // The page draws the board as a grid that can be scaled: every cell must stand where that puts it.
        for (int i = 0; i < 100; ++i) {
            const Box b = boxOf(cells[i].box);
            const game::CellControl& record = m_game.Lblruutu[static_cast<std::size_t>(i)];
            if (b.left != first.left + pitch * (i % 10) || b.top != first.top + pitch * (i / 10) || b.width != first.width
                || b.height != first.width || record.backColor() != m_game.Lblruutu[0].backColor()
                || cells[i].foreColor != cells[0].foreColor || cells[i].border != cells[0].border)
                fail("cell " + std::to_string(i) + " is not where the board's grid puts it, or looks unlike the others");
        }
        Box box = first;
        for (const auto& s : cells)
            box = unite(box, boxOf(s.box));
        // The pitch on the form, where a narrow screen's layout works it out for the board and the table.
        // The board is a grid of that pitch, each cell the overlap wider, so that neighbours share a frame.
        m_css << "#form{--pitch:" << px(pitch) << "}\n#g-board{left:" << px(box.left) << ";top:" << px(box.top)
              << ";width:calc(var(--pitch)*10 + " << px(overlap) << ");height:calc(var(--pitch)*10 + " << px(overlap)
              << ")}\n"
              << ".cell{width:calc(var(--pitch) + " << px(overlap) << ");height:calc(var(--pitch) + " << px(overlap)
              << ");background:" << web::cssColour(m_game.Lblruutu[0].backColor()) << ";border:"
              << (cells[0].border ? px(overlap) + " solid " + web::cssColour(cells[0].foreColor) : "0") << "}\n";

        // The board takes the focus for a moment as the focus comes to it (tamblo.mjs says why): it is no
        // stop of Tab. It has no description: a screen reader reads a focused grid's at every entry, and
        // the rules are said once, at the first, and by the help key.
        m_html << "<div id=\"" << web::boardId << "\" class=\"group\" role=\"grid\" tabindex=\"-1\" aria-label=\""
               << escaped(words::boardName()) << "\" aria-busy=\"true\">\n";  // until the game has loaded
        for (int r = 0; r < 10; ++r) {
            m_html << "<div role=\"row\">";
            for (int c = 0; c < 10; ++c) {
                const int i = 10 * r + c;
                // One cell at a time is in the Tab chain: the arrow keys move among them. The name tells the
                // cell's place; a screen reader would say the row or the column again after it, as a table's,
                // where the coordinates had no words of their own: theirs are none.
                m_html << "<div role=\"gridcell\" id=\"" << web::elementId("Lblruutu", i) << "\" class=\"cell\" data-cell=\""
                       << i << "\" tabindex=\"" << (i == 0 ? 0 : -1) << "\" aria-rowindextext=\" \" aria-colindextext=\" \" aria-label=\""
                       << escaped(words::cellName(m_game, i)) << "\"></div>";
            }
            m_html << "</div>\n";
        }
        m_html << "</div>\n";
    }

    void rows()
    {
        const layout::Layout& l = m_layout;
        const game::Frmtamblo& g = m_game;
        // The headings say what each row's name says again.
        m_html << "<div aria-hidden=\"true\">\n";
        label(l.Lbllevel, g.Lbllevel);
        label(l.Lblfilled, g.Lblfilled);
        label(l.Lblscore, g.Lblscore);
        m_html << "</div>\n<div role=\"list\">\n";
        for (std::size_t i = 0; i < 20; ++i) {
            const int row = static_cast<int>(i);
            m_html << "<div role=\"listitem\"><span id=\"" << web::rowId(row) << "\" class=\"sr\">"
                   << escaped(words::rowName(g, row)) << "</span>\n";
            label(l.Lbltaso[i], g.Lbltaso[i]);
            label(l.Lblmaara[i], g.Lblmaara[i]);
            label(l.Lblprosentti[i], g.Lblprosentti[i]);
            label(l.Lblpisteet[i], g.Lblpisteet[i]);
            m_html << "</div>\n";
        }
        m_html << "</div>\n";
    }

    void total()
    {
        const layout::Layout& l = m_layout;
        const game::Frmtamblo& g = m_game;
        m_html << "<p id=\"" << web::totalId << "\" class=\"sr\">" << escaped(words::totalName(g)) << "</p>\n";
        label(l.Lbltotal, g.Lbltotal);
        label(l.Lblpisteet[20], g.Lblpisteet[20]);
        // Drawn over the labels, as the lines of the window are.
        m_html << "<div aria-hidden=\"true\">";
        for (const auto& line : l.Line1) {
            const std::string id = web::elementId(line.name, line.index);
            m_html << "<div id=\"" << id << "\" class=\"line\"></div>";
            m_css << '#' << id << '{' << boxCss(boxOf(line), m_origin) << ";background:" << web::cssColour(line.color)
                  << "}\n";
            m_placed.insert(id);
        }
        m_html << "</div>\n";
    }

    Box around(std::initializer_list<const layout::LabelSpec*> labels) const { return around(std::vector(labels)); }
    Box around(const std::vector<const layout::LabelSpec*>& labels) const
    {
        Box box = boxOf(labels.front()->box);
        for (const auto* s : labels)
            box = unite(box, boxOf(s->box));
        return box;
    }

    void open(std::string_view id, const Box& box)
    {
        m_html << "<div id=\"" << id << "\" class=\"group\">\n";
        m_css << '#' << id << '{' << boxCss(box, {0, 0, 0, 0}) << "}\n";
        m_origin = box;
    }
    void close() { m_html << "</div>\n"; }

    // Whether a screen reader reads the label's caption, or the words of an element beside it.
    enum class Spoken { Elsewhere, AsShown };

    void label(const layout::LabelSpec& s, const Control& record, std::string_view tag = "div",
               Spoken spoken = Spoken::Elsewhere)
    {
        const std::string id = web::elementId(s.name, s.index);
        m_html << '<' << tag << " id=\"" << id << "\" class=\"label";
        if (s.font != layout::Font::Default)
            m_html << ' ' << fontClass(s.font);
        m_html << '"' << (spoken == Spoken::Elsewhere ? " aria-hidden=\"true\"" : "") << (record.visible() ? "" : " hidden")
               << '>' << escaped(record.caption()) << "</" << tag << ">\n";
        m_css << '#' << id << '{' << boxCss(boxOf(s.box), m_origin) << ";color:" << web::cssColour(record.foreColor())
              << ";background:" << web::cssColour(record.backColor()) << ";text-align:" << alignCss(s.align) << "}\n";
        // The page is written in English and shows each language's words once it knows the player's.
        for (const std::string& language : web::languages()) {
            game::catalogue::choose(language);
            m_fonts.add(s.font, words::caption(s));
        }
        game::catalogue::choose("en");
        if (s.border)
            fail(id + " has a border, which only the cells have on this page");
        if (!m_placed.insert(id).second)
            fail(id + " placed twice");
    }

    void button(const layout::ButtonSpec& s, const Control& record, int index)
    {
        const std::string id = web::elementId(s.name);
        const std::string caption = record.caption();
        const char letter = game::accessLetter(caption);
        std::string shown = escaped(game::withoutAccessMark(caption));
        // The access key's letter underlined, as on the desktop.
        if (const std::size_t at = shown.find(letter); letter && at != std::string::npos)
            shown = shown.substr(0, at) + "<u>" + letter + "</u>" + shown.substr(at + 1);
        m_html << "<button type=\"button\" id=\"" << id << "\" class=\"button\" data-button=\"" << index << '"';
        if (letter)
            m_html << " aria-keyshortcuts=\"Alt+" << static_cast<char>(letter >= 'a' && letter <= 'z' ? letter - 32 : letter)
                   << '"';
        m_html << (record.visible() ? "" : " hidden") << '>' << shown << "</button>\n";
        m_css << '#' << id << '{' << boxCss(boxOf(s.box), m_origin) << ";background-color:"
              << web::cssColour(record.backColor()) << "}\n";
        if (!m_placed.insert(id).second)
            fail(id + " placed twice");
    }

    web::Page m_page;
    const game::Frmtamblo& m_game;
    const layout::Layout& m_layout;
    std::ostringstream m_html;
    std::ostringstream m_css;
    FontNeeds m_fonts;
    Box m_origin{};
    std::set<std::string> m_placed;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: page SITE_DIR WORK_DIR DESCRIPTION\n");
        return 2;
    }
    Writer().write(argv[1], argv[2], argv[3]);
    return 0;
}
