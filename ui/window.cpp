// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// Builds the widgets from the layout, shows the game's records on them and forwards events to the game.
#include "ui/window.h"

#include "game/moverule.h"
#include "ui/accessible.h"
#include "ui/application.h"
#include "ui/convert.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QShortcutEvent>
#include <QStyle>
#include <QStyleFactory>

#include <array>
#include <optional>

namespace ui {

using layout::pixels;

namespace {

QString objectNameOf(std::string_view name, int index)
{
    const QString s = toQString(name);
    return index < 0 ? s : s + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

void setColor(QWidget* w, QPalette::ColorRole role, layout::Colour colour)
{
    QPalette p = w->palette();
    p.setColor(role, toColor(colour));  // all colour groups: a disabled control keeps its look
    w->setPalette(p);
}

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};

// Sits on the buttons, the board and the window, the objects that can hold the keyboard focus.
class AccessKeyFilter : public QObject {
public:
    explicit AccessKeyFilter(const Widgets& widgets) : m_widgets(widgets) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A held access key repeats, and each repeat would click whatever button it now finds: one
        // press is one click. Accepting the override keeps the repeat from the shortcuts.
        if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
            event->accept();
            return true;
        }
        // Two visible buttons with Alt+N make the shortcut ambiguous, and a push button then only takes
        // focus. Then Alt+N clicks Next level: the player has just won the level it offers.
        if (event->type() == QEvent::Shortcut && static_cast<QShortcutEvent*>(event)->isAmbiguous()
            && (watched == m_widgets.Cmdnew || watched == m_widgets.Cmdnext)) {
            QPushButton* chosen = m_widgets.Cmdnext->isVisible() ? m_widgets.Cmdnext : m_widgets.Cmdnew;
            chosen->setFocus(Qt::ShortcutFocusReason);
            chosen->animateClick();
            return true;
        }
        return false;
    }

private:
    const Widgets& m_widgets;
};

}  // namespace

TambloWindow::TambloWindow(std::unique_ptr<game::RandomSource> random, QWidget* parent)
    : QWidget(parent), m_game(std::move(random))
{
    installAccessibleFactory();
    setWindowTitle(toQString(layout::form.caption));
    setWindowIcon(applicationIcon());
    setAutoFillBackground(true);
    setColor(this, QPalette::Window, layout::form.backColor);
    resize(pixels(layout::form.clientWidth), pixels(layout::form.clientHeight));

    createWidgets();

    m_game.Form_Load();
    showAccessibleNames(true);
    showRecords(false);
    m_clock.start();
    m_ticks.start(0);

    QAccessible::installActivationObserver(this);
    m_board->setKeyboardPlay(QAccessible::isActive());
}

TambloWindow::~TambloWindow()
{
    QAccessible::removeActivationObserver(this);
}

void TambloWindow::createWidgets()
{
    const layout::Layout& atLoad = layout::controls();

    // The three fonts of the 95 labels, each resolved once.
    struct FontAtLoad {
        QFont font;
        int drop = 0;
    };
    std::array<std::optional<FontAtLoad>, 4> resolved;
    auto fonts = [&resolved](layout::Font kind) -> const FontAtLoad& {
        std::optional<FontAtLoad>& f = resolved[static_cast<std::size_t>(kind)];
        if (!f) {
            f = FontAtLoad{toFont(kind)};
            f->drop = baselineDrop(kind, f->font);
        }
        return *f;
    };

    // Created bottom to top: the labels and the board, then the lines over them, then the buttons over
    // everything. The board takes the cells' place among the labels.
    m_board = new Board(atLoad.Lblruutu, this);
    m_board->setObjectName(QStringLiteral("Lblruutu"));
    connect(m_board, &Board::cellPressed, this, [this](int cell) {
        handle([this, cell] { m_game.Lblruutu_Click(static_cast<std::int16_t>(cell)); }, true);
    });
    layout::forEachLabel(
        Overloaded{
            [&](BoardCell& cell, const layout::LabelSpec& s) { cell = {m_board, s.index}; },
            [&](QLabel*& w, const layout::LabelSpec& s) {
                w = new QLabel(this);
                w->setObjectName(objectNameOf(s.name, s.index));
                w->setGeometry(toPixels(s.box));
                w->setTextFormat(Qt::PlainText);
                w->setWordWrap(false);
                w->setAlignment(toAlignment(s.align));
                if (s.font != layout::Font::Default) {
                    const FontAtLoad& font = fonts(s.font);
                    w->setFont(font.font);
                    if (font.drop)
                        w->setContentsMargins(0, font.drop, 0, 0);
                }
                if (s.border) {
                    w->setFrameStyle(QFrame::Box | QFrame::Plain);
                    w->setLineWidth(1);
                }
                w->setAutoFillBackground(true);
                QPalette p = w->palette();
                p.setColor(QPalette::Window, toColor(s.backColor));
                p.setColor(QPalette::WindowText, toColor(s.foreColor));
                w->setPalette(p);
                w->setText(QString::fromStdString(s.caption));
                w->setVisible(s.visible);
            },
        },
        m_widgets, atLoad);

    m_announcer = new QLabel(this);
    m_announcer->setObjectName(QStringLiteral("announcer"));
    m_announcer->setGeometry(0, 0, 0, 0);
    m_announcer->hide();

    layout::forEachLine(
        [&](QWidget*& w, const layout::LineSpec& s) {
            w = new QWidget(this);
            w->setObjectName(objectNameOf(s.name, s.index));
            const int x1 = pixels(s.x1), y1 = pixels(s.y1), x2 = pixels(s.x2), y2 = pixels(s.y2);
            w->setGeometry(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1);
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
            w->setAutoFillBackground(true);
            setColor(w, QPalette::Window, s.color);
        },
        m_widgets, atLoad);

    // The "Windows" style paints a button's face solid in its palette colour, where the default style
    // would paint a gradient.
    m_buttonStyle = QStyleFactory::create(QStringLiteral("Windows"));
    if (m_buttonStyle)
        m_buttonStyle->setParent(this);
    auto* keys = new AccessKeyFilter(m_widgets);
    keys->setParent(this);
    layout::forEachButton(
        [&](QPushButton*& w, const layout::ButtonSpec& s) {
            w = new QPushButton(toQString(s.caption), this);
            w->setObjectName(objectNameOf(s.name, -1));
            if (m_buttonStyle)
                w->setStyle(m_buttonStyle);
            w->setGeometry(toPixels(s.box));
            setColor(w, QPalette::Button, s.faceColor);
            w->setAutoDefault(false);
            w->setVisible(s.visible);
            w->installEventFilter(keys);
        },
        m_widgets, atLoad);
    m_board->installEventFilter(keys);
    installEventFilter(keys);
    setTabOrder(m_board, m_widgets.Cmdnew);
    setTabOrder(m_widgets.Cmdnew, m_widgets.Cmdnext);
    setTabOrder(m_widgets.Cmdnext, m_widgets.Cmdquit);

    // A new level has no player's cell until its first cell is pressed.
    connect(m_widgets.Cmdnew, &QPushButton::clicked, this, [this] {
        m_board->setPlayer(-1, 0);
        handle([this] { m_game.Cmdnew_Click(); });
    });
    connect(m_widgets.Cmdnext, &QPushButton::clicked, this, [this] {
        m_board->setPlayer(-1, 0);
        handle([this] { m_game.Cmdnext_Click(); });
    });
    connect(m_widgets.Cmdquit, &QPushButton::clicked, this, [this] { handle([this] { m_game.Cmdquit_Click(); }); });
}

template <class Handler>
void TambloWindow::handle(Handler&& handler, bool cellPressed)
{
    deliverDueTicks();
    handler();
    showRecords(cellPressed);
}

void TambloWindow::deliverDueTicks()
{
    if (!m_game.Tmr1.enabled)
        return;
    m_game.Tmr1_Ticks(m_ticks.take(elapsedNs(), m_game.Tmr1.interval));
}

std::int64_t TambloWindow::elapsedNs() const
{
    return m_clock.nsecsElapsed();
}

void TambloWindow::showRecords(bool cellPressed)
{
    // The names for screen readers are worked out from the change bits, which the passes below clear.
    showAccessibleNames(false);
    const bool newHighScore = m_game.Lblhigh2.changes() & (game::Control::CaptionChanged | game::Control::VisibleChanged);
    QPushButton* appeared = nullptr;
    auto showLabel = [](game::Control& record, QLabel* w) {
        const unsigned changes = record.changes();
        if (changes & game::Control::CaptionChanged)
            w->setText(QString::fromStdString(record.caption()));
        if (changes & (game::Control::ForeColorChanged | game::Control::BackColorChanged)) {
            QPalette p = w->palette();
            p.setColor(QPalette::WindowText, toColor(record.foreColor()));
            p.setColor(QPalette::Window, toColor(record.backColor()));
            w->setPalette(p);
        }
        if (changes & game::Control::VisibleChanged)
            w->setVisible(record.visible());
        record.clearChanges();
    };
    // The board first, so that what screen readers hear of it comes before the words about the turn.
    for (std::size_t i = 0; i < m_game.Lblruutu.size(); ++i) {
        game::Control& record = m_game.Lblruutu[i];
        const unsigned changes = record.changes();
        if (changes & game::Control::BackColorChanged)
            m_board->setCellColor(static_cast<int>(i), toColor(record.backColor()));
        if (changes & game::Control::EnabledChanged)
            m_board->setCellEnabled(static_cast<int>(i), record.enabled());
        record.clearChanges();
    }
    m_board->flushAccessible();
    layout::forEachLabel(Overloaded{showLabel, [](game::Control&, BoardCell) {}}, m_game, m_widgets);
    // The game never changes a button's caption or colours, only whether it shows.
    layout::forEachButton(
        [&appeared](game::Control& record, QPushButton* w) {
            if (record.changes() & game::Control::VisibleChanged) {
                w->setVisible(record.visible());
                if (record.visible())
                    appeared = w;
            }
            record.clearChanges();
        },
        m_game, m_widgets);

    // A screen reader hears how a level ended before the focus goes to the button it brings, and
    // otherwise the player's new cell.
    const QString ended = levelEnd(appeared, newHighScore);
    if (!ended.isEmpty())
        announce(m_announcer, ended);
    keepFocusVisible(appeared);
    if (cellPressed)
        followPlayer(ended.isEmpty());
}

// "Level 3: filled 92 %, score 77, won.", or at a game's end also the total and a new high score.
QString TambloWindow::levelEnd(QPushButton* appeared, bool newHighScore) const
{
    // New game also appears after Quit, which ends no level.
    const bool won = appeared == m_widgets.Cmdnext;
    const bool over = appeared == m_widgets.Cmdnew && m_game.Lblnomore.visible();
    if (!QAccessible::isActive() || !(won || over))
        return {};
    const game::Frmtamblo& g = m_game;
    const int row = g.level;
    QString text = levelRowName(row, g.Lblmaara[row].caption(), g.Lblpisteet[row].caption(), g.Lbltaso[row].foreColor())
                   + QLatin1Char('.');
    if (over) {
        text += QLatin1Char(' ') + labelledValue(g.Lbltotal.caption(), g.Lblpisteet[20].caption()) + QLatin1Char('.');
        if (newHighScore)
            text += QStringLiteral(" A new high score.");
    }
    return text;
}

void TambloWindow::showAccessibleNames(bool all)
{
    constexpr unsigned shown = game::Control::CaptionChanged | game::Control::ForeColorChanged;
    auto changed = [all](const game::Control& c) { return all || (c.changes() & shown); };
    const game::Frmtamblo& g = m_game;
    for (std::size_t i = 0; i < g.Lbltaso.size(); ++i)
        if (changed(g.Lbltaso[i]) || changed(g.Lblmaara[i]) || changed(g.Lblpisteet[i]))
            m_widgets.Lbltaso[i]->setAccessibleName(levelRowName(static_cast<int>(i), g.Lblmaara[i].caption(),
                                                                 g.Lblpisteet[i].caption(), g.Lbltaso[i].foreColor()));
    if (changed(g.Lblpisteet[20]))
        m_widgets.Lblpisteet[20]->setAccessibleName(labelledValue(g.Lbltotal.caption(), g.Lblpisteet[20].caption()));
    if (changed(g.Lblhigh2))
        m_widgets.Lblhigh2->setAccessibleName(labelledValue(g.Lblhigh1.caption(), g.Lblhigh2.caption()));
    if (all) {
        // The four lines of the instructions are one sentence.
        const std::string sentence = g.Lblohje1.caption() + " " + g.Lblohje2.caption() + " " + g.Lblohje3.caption()
                                     + " " + g.Lblohje4.caption();
        m_widgets.Lblohje1->setAccessibleName(QString::fromStdString(sentence));
    }
}

// After a move the keys work on from the player's new cell, whose name tells the moves it has. A
// screen reader reads the cell when the focus moves to it; a name that changes under the focus it does
// not read, so then the name is announced.
void TambloWindow::followPlayer(bool announceCell)
{
    const int position = m_game.position;
    const bool focusMoves = m_board->hasFocus() && m_board->currentCell() != position;
    m_board->setPlayer(position, game::freeTargetCount(m_game.cells, position));
    m_board->flushAccessible();
    m_board->setCurrentCell(position);
    if (announceCell && !focusMoves && QAccessible::isActive())
        announce(m_announcer, cellName(*m_board, position));
}

void TambloWindow::keepFocusVisible(QPushButton* appeared)
{
    // For a screen-reader user the end of a level is the button that it brings.
    if (appeared && m_board->keyboardPlay()) {
        appeared->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A button that hides with the focus on it would keep it, and the keys would go nowhere.
    QWidget* focused = focusWidget();
    if (!focused || focused->isVisible())
        return;
    for (QWidget* w : std::initializer_list<QWidget*>{m_board, m_widgets.Cmdnew, m_widgets.Cmdnext, m_widgets.Cmdquit})
        if (w->isVisible() && w->focusPolicy() != Qt::NoFocus) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
}

void TambloWindow::accessibilityActiveChanged(bool active)
{
    m_board->setKeyboardPlay(active);
    if (active && m_board->hasFocus())
        m_board->announceCurrentCell();  // what was posted before went nowhere
}

void TambloWindow::showCentred()
{
    // A platform can have no screen at all; the window then shows where the platform puts it.
    if (const QScreen* on = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect available = on->availableGeometry();
        // On a screen smaller than the window, its top left stays on the screen, and with it the title bar.
        const QPoint centred = available.center() - rect().center();
        move(qMax(centred.x(), available.left()), qMax(centred.y(), available.top()));
    }
    show();
    raise();
    activateWindow();
}

}  // namespace ui
