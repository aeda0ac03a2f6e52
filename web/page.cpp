// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// Writes the page as the game stands at load, from the layout and the game's records: index.html with
// every control in it, layout.css with each control at its box, the web app's manifest, and fonts.tsv,
// what the fonts must hold. Run at build time: `page SITE_DIR WORK_DIR DESCRIPTION`. The page goes to
// WORK_DIR as index.html.in, for site.py to put the whole stylesheet in, where the first paint need
// not wait for another file; the CSS and the fonts' needs go there too. The board's cells, the level
// table's rows and its lines, two thirds of the page's elements, go to later.mjs with their rules, which
// the page's script puts in once the page has been drawn: until then a few boxes draw the same pixels.
#include "form/reading.h"
#include "game/words.h"
#include "game/catalogue.h"
#include "web/bindings.h"
#include "web/catalogues.h"

#include <algorithm>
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

// A JSON string of any text, which is a JavaScript string too.
std::string json(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        default: out += c;
        }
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
        for (const auto& entry : m_chars) {
            const layout::Font font = entry.first;  // a lambda below takes it, which a binding cannot be
            const std::string& chars = entry.second;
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
            const auto line = [&](std::string_view cls) {
                out << cls << '\t' << fontFile(font) << '\t' << wanted.face << '\t' << wanted.weight << '\t' << (wanted.italic ? 1 : 0) << '\t'
                    << wanted.pointSize * 96.0 / 72.0 << '\t' << wanted.ascent << '\t' << set;
            };
            line(fontClass(font));
            out << '\n';
            // The table's face once more, its lines as high as the table's rows.
            if (font == layout::Font::Table && m_rowPitch) {
                line("f-rows");
                out << '\t' << m_rowPitch << '\n';
            }
        }
        if (!out)
            fail("cannot write " + path);
    }

    void rows(int pitch) { m_rowPitch = pitch; }

private:
    std::map<layout::Font, std::string> m_chars;
    int m_rowPitch = 0;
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
        // The box is checked while the tab keeps a game. A browser that brings a page's form back on a
        // reload brings it back checked before the page is drawn, and the page stays blank until its
        // game is back (page.css), also where no service worker serves it.
        html << head() << "<body>\n<input type=\"checkbox\" id=\"kept\" hidden tabindex=\"-1\" aria-hidden=\"true\">\n"
             << "<main id=\"form\">\n" << m_html.str()
             << "</main>\n<p id=\"notice\" hidden></p>\n"
             // From the network, with nothing kept yet, nothing waits for kept.js, and it is asked for
             // after the fonts; the service worker's copy of the page reads it before the body (sw.js),
             // which from its cache costs nothing, so that a reload with a game kept draws no new game first.
             << "<script src=\"kept.js\" async fetchpriority=\"low\"></script>\n</body>\n</html>\n";
        std::ofstream css(work + "/layout.css");
        css << m_css.str();
        std::ofstream later(site + "/later.mjs");
        later << "// Written by page.cpp: the elements that the page's script puts in after the first paint.\n";
        // With the rules of those elements alone, which the first paint need not read either.
        for (const auto& [name, markup] : m_later)
            later << "export const " << name << " = " << json(markup) << ";\n";
        later << "export const style = " << json(m_laterCss.str()) << ";\n";
        if (!html || !css || !later)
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
        // only compete with them for the first paint; kept.js asks for it once the page is drawn.
        h << "<style>@STYLE@</style>\n</head>\n";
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
              << ")}\n";
        m_laterCss << ".cell{width:calc(var(--pitch) + " << px(overlap) << ");height:calc(var(--pitch) + " << px(overlap)
              << ");background:" << web::cssColour(m_game.Lblruutu[0].backColor()) << ";border:"
              << (cells[0].border ? px(overlap) + " solid " + web::cssColour(cells[0].foreColor) : "0") << "}\n";

        // Until the cells are in, the board's own background draws them: the cells' colour, and a frame
        // line every pitch, which the next cell's frame covers on the cells.
        const std::string frame = web::cssColour(cells[0].border ? cells[0].foreColor : m_game.Lblruutu[0].backColor());
        m_css << "#g-board{background:linear-gradient(90deg," << frame << ' ' << px(overlap) << ",transparent 0) 0 0/var(--pitch) 100%,"
              << "linear-gradient(" << frame << ' ' << px(overlap) << ",transparent 0) 0 0/100% var(--pitch),"
              << web::cssColour(m_game.Lblruutu[0].backColor()) << "}\n";

        // The board takes the focus for a moment as the focus comes to it (tamblo.mjs says why): it is no
        // stop of Tab. It has no description: a screen reader reads a focused grid's at every entry, and
        // the rules are said once, at the first, and by the help key.
        m_html << "<div id=\"" << web::boardId << "\" class=\"group\" role=\"grid\" tabindex=\"-1\" aria-label=\""
               << escaped(words::boardName()) << "\" aria-busy=\"true\">\n";  // until the game has loaded
        std::ostringstream later;
        for (int r = 0; r < 10; ++r) {
            // Each row is named as its first cell, a no-break space after (tamblo.mjs keeps it so): Orca 48's
            // browse mode reads a line's first cell with its whole row and then each other cell again, but
            // a named row's name in place of the whole row; a name equal to the focused cell's it leaves
            // out, and its reading focuses the cell, hence the space, which no synthesiser says.
            later << "<div role=\"row\" aria-label=\"" << escaped(words::cellName(m_game, 10 * r)) << "&#160;\">";
            for (int c = 0; c < 10; ++c) {
                const int i = 10 * r + c;
                // One cell at a time is in the Tab chain: the arrow keys move among them. The name tells the
                // cell's place; a screen reader would say the row or the column again after it, as a table's,
                // where the coordinates had no words of their own: theirs are none.
                later << "<div role=\"gridcell\" id=\"" << web::elementId("Lblruutu", i) << "\" class=\"cell\" data-cell=\""
                      << i << "\" tabindex=\"" << (i == 0 ? 0 : -1) << "\" aria-rowindextext=\" \" aria-colindextext=\" \" aria-label=\""
                      << escaped(words::cellName(m_game, i)) << "\"></div>";
            }
            later << "</div>\n";
        }
        m_later.emplace_back("cells", later.str());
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
        std::ostringstream items;
        std::swap(items, m_html);
        std::swap(m_laterCss, m_css);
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
        std::swap(items, m_html);
        std::swap(m_laterCss, m_css);
        m_later.emplace_back("rows", items.str());
        rowsShell();
        m_html << "</div>\n";
    }

    // Until the rows are in, one box a column draws its 20 captions, a line each, in the colour of the
    // rows to come and the current one's on the first: a page loads at level 1.
    void rowsShell()
    {
        const layout::Layout& l = m_layout;
        const game::Frmtamblo& g = m_game;
        const int pitch = pixels(l.Lbltaso[1].box.top - l.Lbltaso[0].box.top);
        const layout::Colour current = g.Lbltaso[0].foreColor(), coming = g.Lbltaso[1].foreColor();
        m_html << "<div id=\"rows-shell\" aria-hidden=\"true\">";
        auto column = [&](const char* id, const auto& specs, const auto& records) {
            std::string text;
            for (std::size_t i = 0; i < 20; ++i) {
                const Box b = boxOf(specs[i].box), first = boxOf(specs[0].box);
                const layout::Colour colour = i == 0 ? current : coming;
                if (b.left != first.left || b.width != first.width || b.top != first.top + pitch * static_cast<int>(i)
                    || specs[i].align != specs[0].align || specs[i].font != layout::Font::Table
                    || records[i].foreColor() != colour || records[i].backColor() != layout::form.backColor || !records[i].visible())
                    fail(std::string(id) + " cannot be drawn as one box: row " + std::to_string(i) + " stands or looks otherwise");
                text += (i ? "\n" : "") + escaped(records[i].caption());
            }
            const Box first = boxOf(specs[0].box);
            m_html << "<div id=\"" << id << "\" class=\"label f-rows\">" << text << "</div>";
            m_css << '#' << id << "{left:" << px(first.left - m_origin.left) << ";top:" << px(first.top - m_origin.top)
                  << ";width:" << px(first.width) << ";height:" << px(pitch * 20) << ";text-align:" << alignCss(specs[0].align) << "}\n";
        };
        column("rows-level", l.Lbltaso, g.Lbltaso);
        column("rows-filled", l.Lblmaara, g.Lblmaara);
        column("rows-percent", l.Lblprosentti, g.Lblprosentti);
        column("rows-score", l.Lblpisteet, g.Lblpisteet);
        m_html << "</div>";  // the rows take its place in the list, which is as it was then
        m_css << "#rows-shell .label{color:" << web::cssColour(coming) << "}#rows-shell .label::first-line{color:"
              << web::cssColour(current) << "}\n";
        // Its lines of the pitch: the font's own line height, so that each browser sets them alike.
        m_fonts.rows(pitch);
    }

    void total()
    {
        const layout::Layout& l = m_layout;
        const game::Frmtamblo& g = m_game;
        m_html << "<p id=\"" << web::totalId << "\" class=\"sr\">" << escaped(words::totalName(g)) << "</p>\n";
        label(l.Lbltotal, g.Lbltotal);
        label(l.Lblpisteet[20], g.Lblpisteet[20]);
        // Drawn over the labels, as the lines of the window are; until they are in, as the layers of one
        // box's background: one for the rows' lines where they repeat over the whole box, one for each
        // other line, its height a property that a narrow screen's layout can change.
        std::string lines = "<div aria-hidden=\"true\">", layers;
        const std::vector<std::size_t> across = evenlySpread(l.Line1);
        for (std::size_t k = 0; k < l.Line1.size(); ++k) {
            const auto& line = l.Line1[k];
            const std::string id = web::elementId(line.name, line.index);
            const Box b = boxOf(line);
            lines += "<div id=\"" + id + "\" class=\"line\"></div>";
            m_laterCss << '#' << id << '{' << boxCss(b, m_origin) << ";background:" << web::cssColour(line.color) << "}\n";
            m_placed.insert(id);
            const std::string colour = web::cssColour(line.color);
            if (!across.empty() && k == across[0]) {
                const int step = boxOf(l.Line1[across[1]]).top - b.top;
                layers += std::string(layers.empty() ? "" : ",") + "linear-gradient(" + colour + ' ' + px(b.height) + ",transparent 0) "
                          + px(b.left - m_origin.left) + ' ' + px(b.top - m_origin.top) + '/' + px(b.width) + ' ' + px(step) + " no-repeat repeat";
            }
            if (std::find(across.begin(), across.end(), k) != across.end())
                continue;
            layers += std::string(layers.empty() ? "" : ",") + "linear-gradient(" + colour + ',' + colour + ") " + px(b.left - m_origin.left)
                      + ' ' + px(b.top - m_origin.top) + '/' + px(b.width) + " var(--" + id + ',' + px(b.height) + ") no-repeat";
        }
        m_later.emplace_back("lines", lines + "</div>");
        m_html << "<div id=\"lines-shell\" class=\"line\" aria-hidden=\"true\"></div>\n";
        m_css << "#lines-shell{" << boxCss({m_origin.left, m_origin.top, m_origin.width, m_origin.height}, m_origin)
              << ";background:" << layers << "}\n";
    }

    // The lines, in order, that are alike but for their tops, a step apart, and that a background
    // repeated that step over the group's box draws just as they are; none where fewer than three are.
    std::vector<std::size_t> evenlySpread(const std::array<layout::LineSpec, 27>& all) const
    {
        std::vector<std::size_t> found;
        for (std::size_t start = 0; start < all.size(); ++start) {
            std::vector<std::size_t> run{start};
            for (std::size_t k = start + 1; k < all.size(); ++k) {
                const Box b = boxOf(all[k]), first = boxOf(all[start]), last = boxOf(all[run.back()]);
                const int step = run.size() > 1 ? boxOf(all[run[1]]).top - first.top : b.top - first.top;
                if (b.left == first.left && b.width == first.width && b.height == first.height && all[k].color == all[start].color
                    && b.top == last.top + step && step > b.height)
                    run.push_back(k);
            }
            if (run.size() > found.size())
                found = run;
        }
        if (found.size() < 3)
            return {};
        const Box first = boxOf(all[found[0]]), last = boxOf(all[found.back()]);
        const int step = boxOf(all[found[1]]).top - first.top;
        // The repeats above the first and below the last fall outside the box.
        if (first.top - step + first.height > m_origin.top || last.top + step < m_origin.top + m_origin.height)
            return {};
        return found;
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
    std::ostringstream m_laterCss;  // the rules of the elements in later.mjs
    FontNeeds m_fonts;
    Box m_origin{};
    std::set<std::string> m_placed;
    std::vector<std::pair<std::string, std::string>> m_later;  // name, markup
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
