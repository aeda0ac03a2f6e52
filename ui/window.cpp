// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// Builds the widgets from the layout, shows the game's records on them and forwards events to the game.
#include "ui/window.h"

#include "ui/accesskeys.h"
#include "ui/accessible.h"
#include "ui/application.h"
#include "ui/atstatus.h"
#include "ui/convert.h"
#include "ui/keyboard.h"
#include "ui/narrator.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>

#include <array>
#include <initializer_list>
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

// A push button that a mouse press and release draw through the window's next repaint, in place of
// the two immediate repaints a button makes (down at the press, up again before its click is handled):
// a click whose handler hides the button drew it twice for nothing. Between a person's press and
// release the repaint comes at once, so the button still shows pressed as long as it is held.
class PushButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void mousePressEvent(QMouseEvent* event) override { deferred([&] { QPushButton::mousePressEvent(event); }); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        deferred([&] { QPushButton::mouseReleaseEvent(event); });
    }

private:
    template <class F>
    void deferred(F&& handle)
    {
        const bool wasEnabled = updatesEnabled(), wasVisible = isVisible();
        setUpdatesEnabled(false);
        handle();
        // Enabled again, the button is updated, and is not drawn at all if its click hid it; but with
        // its updates off, its hiding left the window's pixels under it as they were.
        setUpdatesEnabled(wasEnabled);
        if (wasVisible && !isVisible() && parentWidget())
            parentWidget()->update(geometry());
    }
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
    m_narrator->nameAll();
    m_game.clearStateChanges();
    showRecords();
    m_clock.start();
    m_ticks.start(0);

    QAccessible::installActivationObserver(this);
    accessibilityActiveChanged(QAccessible::isActive());
    // Qt reads the desktop's accessibility status at start only: a screen reader started later wakes
    // its bridge, and accessibilityActiveChanged follows.
    followAccessibilityStatus(this);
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

    // Created bottom to top: the labels with the board, then the table, whose lines lay over the title's
    // box, then the buttons over everything. The board takes the cells' place among the labels; the
    // table is made first, to hand out its labels, and raised once they are made.
    m_board = new Board(atLoad.Lblruutu, this);
    m_board->setObjectName(QStringLiteral("Lblruutu"));
    connect(m_board, &Board::cellPressed, this, [this](int cell) {
        handle([this, cell] { m_game.Lblruutu_Click(static_cast<std::int16_t>(cell)); });
    });
    const FontAtLoad& tableFont = fonts(layout::Font::Table);
    m_table = new Table(atLoad, tableFont.font, tableFont.drop, this);
    m_table->setObjectName(QStringLiteral("Table"));
    int tableLabel = 0;
    layout::forEachLabel(
        layout::Overloaded{
            [&](BoardCell& cell, const layout::LabelSpec& s) { cell = {m_board, s.index}; },
            [&](TableLabel& label, const layout::LabelSpec&) { label = {m_table, tableLabel++}; },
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

    m_table->raise();

    m_announcer = new QLabel(this);
    m_announcer->setObjectName(QLatin1String(announcerName));
    m_announcer->setGeometry(0, 0, 0, 0);
    m_announcer->hide();

    int tableLine = 0;
    layout::forEachLine([&](TableLine& line) { line = {m_table, tableLine++}; }, m_widgets);

    // The "Windows" style paints a button's face solid in its palette colour, where the default style
    // would paint a gradient.
    m_buttonStyle = QStyleFactory::create(QStringLiteral("Windows"));
    if (m_buttonStyle)
        m_buttonStyle->setParent(this);
    layout::forEachButton(
        [&](QPushButton*& w, const layout::ButtonSpec& s) {
            w = new PushButton(toQString(s.caption), this);
            w->setObjectName(objectNameOf(s.name, -1));
            if (m_buttonStyle)
                w->setStyle(m_buttonStyle);
            w->setGeometry(toPixels(s.box));
            setColor(w, QPalette::Button, s.faceColor);
            w->setAutoDefault(false);
            w->setVisible(s.visible);
        },
        m_widgets, atLoad);

    m_narrator = std::make_unique<Narrator>(m_game, m_widgets, m_board, m_announcer);
    m_keyboard = std::make_unique<KeyboardPlay>(m_game, m_widgets, m_board, *m_narrator);
    connect(m_board, &Board::pressRefused, this, [this](int cell) { m_narrator->refuse(cell); });
    connect(m_board, &Board::asked, this, [this](Board::Question q) { m_narrator->answer(q); });
    auto* keys = new AccessKeys(m_widgets.Cmdnew, m_widgets.Cmdnext, [this] { m_keyboard->enterBoard(); }, this);
    layout::forEachButton([keys](QPushButton* w) { w->installEventFilter(keys); }, m_widgets);
    m_board->installEventFilter(keys);
    installEventFilter(keys);
    setTabOrder(m_board, m_widgets.Cmdnew);
    setTabOrder(m_widgets.Cmdnew, m_widgets.Cmdnext);
    setTabOrder(m_widgets.Cmdnext, m_widgets.Cmdquit);

    connect(m_widgets.Cmdnew, &QPushButton::clicked, this, [this] { handle([this] { m_game.Cmdnew_Click(); }); });
    connect(m_widgets.Cmdnext, &QPushButton::clicked, this, [this] { handle([this] { m_game.Cmdnext_Click(); }); });
    connect(m_widgets.Cmdquit, &QPushButton::clicked, this, [this] { handle([this] { m_game.Cmdquit_Click(); }); });
}

TambloWindow::~TambloWindow()
{
    QAccessible::removeActivationObserver(this);
}

template <class Handler>
void TambloWindow::handle(Handler&& handler)
{
    deliverDueTicks();
    handler();
    m_narrator->rename();
    m_game.clearStateChanges();
    QPushButton* appeared = showRecords();
    // Screen readers hear the board's new names before the words about the turn, and those before
    // the focus moves on.
    m_narrator->flushCells();
    const bool told = m_narrator->tellNews();
    m_keyboard->follow(appeared, told);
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

QPushButton* TambloWindow::showRecords()
{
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
    for (std::size_t i = 0; i < m_game.Lblruutu.size(); ++i) {
        game::CellControl& record = m_game.Lblruutu[i];
        const unsigned changes = record.changes();
        if (changes & game::Control::BackColorChanged)
            m_board->setCellColor(static_cast<int>(i), toColor(record.backColor()));
        if (changes & game::Control::EnabledChanged)
            m_board->setCellEnabled(static_cast<int>(i), record.enabled());
        record.clearChanges();
    }
    auto showTableLabel = [this](game::Control& record, const TableLabel& label) {
        const unsigned changes = record.changes();
        if (changes & game::Control::CaptionChanged)
            m_table->setText(label.index, QString::fromStdString(record.caption()));
        if (changes & (game::Control::ForeColorChanged | game::Control::BackColorChanged))
            m_table->setColors(label.index, toColor(record.foreColor()), toColor(record.backColor()));
        if (changes & game::Control::VisibleChanged)
            m_table->setLabelVisible(label.index, record.visible());
        record.clearChanges();
    };
    auto cellShownAbove = [](game::CellControl&, BoardCell) {};
    layout::forEachLabel(layout::Overloaded{showLabel, showTableLabel, cellShownAbove}, m_game, m_widgets);
    m_board->showChanges();
    m_table->showChanges();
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
    return appeared;
}

// The title, the instructions as one sentence, the board, the buttons beneath it, the level table a row
// at a time with its total and the high score, then the bottom line; the announcer last.
std::vector<QAccessibleInterface*> TambloWindow::readingOrder() const
{
    const Widgets& w = m_widgets;
    std::vector<QAccessibleInterface*> order;
    auto add = [&order](std::initializer_list<QWidget*> widgets) {
        for (QWidget* widget : widgets)
            order.push_back(QAccessible::queryAccessibleInterface(widget));
    };
    add({w.Lblots, w.Lblohje1, m_board, w.Cmdnew, w.Cmdnext, w.Lblnomore});
    for (const TableLabel& row : w.Lbltaso)
        order.push_back(row.accessible());
    order.push_back(w.Lblpisteet[20].accessible());
    add({w.Lblhigh2, w.Cmdquit, w.Lblkvo, w.Lblwritten, m_announcer});
    return order;
}

bool TambloWindow::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::UpdateRequest && !m_prepared) {
        m_prepared = true;
        // A moment later rather than at once: what the desktop does when a window appears, and the
        // window's first showing on the screen, come first.
        QTimer::singleShot(prepareDelayMs, this, &TambloWindow::prepareHiddenControls);
    }
    return handled;
}

// Once the window has first been drawn: the controls hidden at load drawn once where nobody sees them,
// so that their first showing, at a level's end, finds them polished and their glyphs rasterised; and the
// table's look at load kept, for a new game to bring back.
void TambloWindow::prepareHiddenControls()
{
    const Widgets& w = m_widgets;
    for (QWidget* hidden : std::initializer_list<QWidget*>{w.Cmdnew, w.Cmdnext, w.Lblnomore, w.Lblhigh1, w.Lblhigh2}) {
        if (hidden->isVisible())
            continue;
        QImage scratch(hidden->size() * devicePixelRatio(), QImage::Format_RGB32);
        scratch.setDevicePixelRatio(devicePixelRatio());
        hidden->render(&scratch);
    }
    m_table->keepLook();
}

void TambloWindow::accessibilityActiveChanged(bool active)
{
    m_narrator->setActive(active);
    m_keyboard->setAssistiveTechnology(active);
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
