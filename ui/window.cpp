// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// Builds the widgets from the layout, shows the game's records on them and forwards events to the game.
#include "ui/window.h"

#include "form/reading.h"
#include "ui/accesskeys.h"
#include "ui/accessible.h"
#include "ui/application.h"
#include "ui/atstatus.h"
#include "ui/convert.h"
#include "ui/narrator.h"

#include "game/words.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTimer>
#include <QToolTip>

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
    // With the keyboard focus, a frame inside the face: a white ring, which stands out on the black
    // window, around a black one, which stands out on each face colour (the least, 6.7:1, on magenta),
    // each whole device pixels wide at any scale. In place of the style's dotted ring, which hardly shows
    // on some faces; a button that has no focus, or has it from the mouse or the window's activation, is
    // the style's alone.
    void paintEvent(QPaintEvent* event) override
    {
        if (!hasFocus() || !m_keyboardFocus) {
            QPushButton::paintEvent(event);
            return;
        }
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        option.state &= ~QStyle::State_HasFocus;
        painter.drawControl(QStyle::CE_PushButton, option);
        const qreal scale = devicePixelRatioF();
        const int width = std::max(TambloWindow::focusRingWidth, qRound(TambloWindow::focusRingWidth * scale));
        painter.scale(1 / scale, 1 / scale);
        const QRect outer(QPoint(0, 0), QPoint(qRound(this->width() * scale) - 1, qRound(height() * scale) - 1));
        ring(painter, outer, width, Qt::white);
        ring(painter, outer.adjusted(width, width, -width, -width), width, Qt::black);
    }
    void focusInEvent(QFocusEvent* event) override
    {
        switch (event->reason()) {
        // A Tab key's, or a clicked button's that hid and handed the focus on with a Tab's reason: Qt marks
        // the window for the key alone.
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason: m_keyboardFocus = window()->testAttribute(Qt::WA_KeyboardFocusChange); break;
        case Qt::ShortcutFocusReason: m_keyboardFocus = true; break;
        // The game's, after an event: a keyboard's focus only where the player has moved the focus by
        // keys, as Qt's styles tell it; after a click a mouse player's window keeps its pixels.
        case Qt::OtherFocusReason: m_keyboardFocus = window()->testAttribute(Qt::WA_KeyboardFocusChange); break;
        case Qt::MouseFocusReason: m_keyboardFocus = false; break;
        default: break;  // the window's activation leaves it as it was
        }
        QPushButton::focusInEvent(event);
    }

private:
    static void ring(QPainter& painter, const QRect& outer, int width, const QColor& colour)
    {
        const QRect inner = outer.adjusted(width, width, -width, -width);
        painter.fillRect(QRect(outer.topLeft(), QSize(outer.width(), width)), colour);
        painter.fillRect(QRect(QPoint(outer.left(), inner.bottom() + 1), QSize(outer.width(), width)), colour);
        painter.fillRect(QRect(QPoint(outer.left(), inner.top()), QSize(width, inner.height())), colour);
        painter.fillRect(QRect(QPoint(inner.right() + 1, inner.top()), QSize(width, inner.height())), colour);
    }

    bool m_keyboardFocus = false;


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
    : QWidget(parent), m_controller(std::move(random))
{
    installAccessibleFactory();
    setWindowTitle(toQString(layout::form.caption));
    setWindowIcon(applicationIcon());
    setAutoFillBackground(true);
    setColor(this, QPalette::Window, layout::form.backColor);
    resize(pixels(layout::form.clientWidth), pixels(layout::form.clientHeight));

    createWidgets();

    // The controller has loaded the game; its load changed the layout's state here and there.
    m_narrator->nameAll();
    showRecords(m_controller.outcome().changes);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Qt 6.8 is accessible from the start wherever the desktop's accessibility bus is named, screen
    // reader or none: the desktop's status tells whether one has come to hear the rules.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        if (const QDBusConnection bus = QDBusConnection::sessionBus(); bus.isConnected())
            m_atStatus = new AtStatus(bus, this);
#endif
    // The game's clock starts once the window stands: what it took to build is no time of the game's.
    m_clock.start();
    m_controller.startClock(0);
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
    connect(m_board, &Board::pressed, this,
            [this](int cell, game::Press how) { apply(m_controller.pressCell(cell, how, elapsedNs())); });
    connect(m_board, &Board::keyPressed, this,
            [this](game::BoardKey key, bool repeat) { apply(m_controller.boardKey(key, repeat, elapsedNs())); });
    connect(m_board, &Board::focusChanged, this, [this](bool focused) {
        // Said after the cell, which the board tells screen readers of once this event is over.
        if (const std::string words = m_controller.boardFocused(focused, -1, screenReaderHears()); !words.empty())
            QTimer::singleShot(0, this, [this, words] { m_narrator->say(words); });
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
                w->setText(QString::fromStdString(game::words::caption(s)));
                w->setVisible(s.visible);
            },
        },
        m_widgets, atLoad);

    m_table->raise();

    m_status = new QWidget(this);
    m_status->setObjectName(QLatin1String(statusBarName));
    m_status->setGeometry(0, 0, 0, 0);
    m_announcer = new QLabel(m_status);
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
            w = new PushButton(QString::fromStdString(game::words::caption(s)), this);
            w->setObjectName(objectNameOf(s.name, -1));
            if (m_buttonStyle)
                w->setStyle(m_buttonStyle);
            w->setGeometry(toPixels(s.box));
            setColor(w, QPalette::Button, s.faceColor);
            w->setAutoDefault(false);
            w->setVisible(s.visible);
        },
        m_widgets, atLoad);

    m_narrator = std::make_unique<Narrator>(m_controller.game(), m_widgets, m_board, m_announcer);
    auto* keys = new AccessKeys(m_controller, {m_widgets.Cmdnew, m_widgets.Cmdnext, m_widgets.Cmdquit},
                                [this] { apply(m_controller.arrowOnButton()); }, [this] { tabbed(); }, this);
    layout::forEachButton([keys](QPushButton* w) { w->installEventFilter(keys); }, m_widgets);
    m_board->installEventFilter(keys);
    installEventFilter(keys);
    setTabOrder(m_board, m_widgets.Cmdnew);
    setTabOrder(m_widgets.Cmdnew, m_widgets.Cmdnext);
    setTabOrder(m_widgets.Cmdnext, m_widgets.Cmdquit);

    for (game::Button b : {game::Button::NewGame, game::Button::NextLevel, game::Button::Quit})
        connect(button(b), &QPushButton::clicked, this, [this, b] { apply(m_controller.click(b, elapsedNs())); });
}

TambloWindow::~TambloWindow()
{
    QAccessible::removeActivationObserver(this);
    // QWidget's destructor closes the window, which takes the focus from the board: by then this
    // window's own members are gone.
    m_board->disconnect(this);
}

QPushButton* TambloWindow::button(game::Button b) const
{
    switch (b) {
    case game::Button::NewGame: return m_widgets.Cmdnew;
    case game::Button::NextLevel: return m_widgets.Cmdnext;
    case game::Button::Quit: break;
    }
    return m_widgets.Cmdquit;
}

void TambloWindow::apply(const game::Outcome& o)
{
    m_narrator->rename(o);
    if (o.event != game::Event::None)
        showRecords(o.changes);
    // Screen readers hear the board's new names before the words, and those before the focus moves on.
    m_narrator->flushCells();
    if (!toldByName(o))
        m_narrator->say(o.announcement);
    m_board->setKeyboardPlay(o.keyboardPlay);
    if (o.cursorMoved && o.focus.kind != game::Focus::Kind::Cell)
        m_board->setCurrentCell(o.cursor);
    focus(o.focus);
}

// Qt 6.8 sends a name's change with the new name, and screen readers read the focused object anew when
// it comes: the words that say a focused cell's new name, after a move onto it, are said by the change.
// Qt 6.4 sends the object in place of the name, which they cannot read.
bool TambloWindow::toldByName(const game::Outcome& o) const
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    const int cell = m_board->currentCell();
    return m_board->hasFocus() && !o.cursorMoved && o.cellsRenamed[static_cast<std::size_t>(cell)]
        && o.announcement == game::words::cellName(game(), cell);
#else
    Q_UNUSED(o);
    return false;
#endif
}

void TambloWindow::focus(const game::Focus& to)
{
    switch (to.kind) {
    case game::Focus::Kind::Cell:
        m_board->setCurrentCell(to.cell);
        if (!m_board->hasFocus())
            m_board->setFocus(Qt::OtherFocusReason);
        return;
    case game::Focus::Kind::Button: button(to.button)->setFocus(Qt::OtherFocusReason); return;
    case game::Focus::Kind::Stay: break;
    }
    // A button that hides with the focus on it would keep it, and the keys would go nowhere.
    const QWidget* focused = focusWidget();
    const game::Focus& instead = m_controller.outcome().ifHidden;
    if (focused && !focused->isVisible() && instead.kind != game::Focus::Kind::Stay)
        focus(instead);
}

void TambloWindow::tabbed()
{
    // Once Qt has moved the focus: a keyboard player on a button learns the way onto the board, which Tab
    // does not reach until an arrow key has asked for it. A tip of its own, in a window of its own, not
    // the button's tooltip, which a mouse would show and screen readers read at every focus.
    QTimer::singleShot(0, this, [this] {
        auto* button = qobject_cast<QPushButton*>(focusWidget());
        if (!button || !button->isVisible() || m_board->keyboardPlay())
            return;
        QToolTip::showText(button->mapToGlobal(QPoint(0, button->height())),
                           QString::fromStdString(game::words::arrowsEnterTheBoard()), button);
    });
}

std::int64_t TambloWindow::elapsedNs() const
{
    return m_clock.nsecsElapsed();
}

void TambloWindow::showRecords(const game::Changes& changes)
{
    const game::Frmtamblo& g = game();
    auto showLabel = [](const game::Control& record, unsigned changes, QLabel* w) {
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
    };
    for (std::size_t i = 0; i < g.Lblruutu.size(); ++i)
        if (changes.Lblruutu[i] & game::Control::BackColorChanged)
            m_board->setCellColor(static_cast<int>(i), toColor(g.Lblruutu[i].backColor()));
    auto showTableLabel = [this](const game::Control& record, unsigned changes, const TableLabel& label) {
        if (changes & game::Control::CaptionChanged)
            m_table->setText(label.index, QString::fromStdString(record.caption()));
        if (changes & (game::Control::ForeColorChanged | game::Control::BackColorChanged))
            m_table->setColors(label.index, toColor(record.foreColor()), toColor(record.backColor()));
        if (changes & game::Control::VisibleChanged)
            m_table->setLabelVisible(label.index, record.visible());
    };
    layout::forEachLabel(layout::Overloaded{showLabel, showTableLabel, [](const game::CellControl&, unsigned, BoardCell) {}},
                         g, changes, m_widgets);
    m_board->showChanges();
    m_table->showChanges();
    // The game never changes a button's caption or colours, only whether it shows.
    layout::forEachButton(
        [](const game::Control& record, unsigned changes, QPushButton* w) {
            if (changes & game::Control::VisibleChanged)
                w->setVisible(record.visible());
        },
        g, changes, m_widgets);
}

// In the layout's reading order; the table reads a row at a time, each value with its heading.
std::vector<QAccessibleInterface*> TambloWindow::readingOrder() const
{
    const Widgets& w = m_widgets;
    std::vector<QAccessibleInterface*> order;
    auto add = [&order](QWidget* widget) { order.push_back(QAccessible::queryAccessibleInterface(widget)); };
    for (layout::Reading part : layout::readingOrder) {
        switch (part) {
        case layout::Reading::Title: add(w.Lblots); break;
        case layout::Reading::Instructions: add(w.Lblohje1); break;
        case layout::Reading::Board: order.push_back(boardBar(m_board)); break;
        case layout::Reading::NewGame: add(w.Cmdnew); break;
        case layout::Reading::NextLevel: add(w.Cmdnext); break;
        case layout::Reading::NoMore: add(w.Lblnomore); break;
        case layout::Reading::Rows:
            for (const TableLabel& row : w.Lbltaso)
                order.push_back(row.accessible());
            break;
        case layout::Reading::Total: order.push_back(w.Lblpisteet[20].accessible()); break;
        case layout::Reading::HighScore: add(w.Lblhigh2); break;
        case layout::Reading::Quit: add(w.Cmdquit); break;
        case layout::Reading::Copyright: add(w.Lblkvo); break;
        case layout::Reading::Credit: add(w.Lblwritten); break;
        case layout::Reading::Announcer: add(m_status); break;
        }
    }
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
    m_controller.setAssistiveTechnology(active);
    m_board->setKeyboardPlay(m_controller.keyboardPlay());
    if (active && m_board->hasFocus())
        m_board->announceCurrentCell();  // what was posted before went nowhere
}

bool TambloWindow::screenReaderHears() const
{
    return m_narrator->active() && (!m_atStatus || m_atStatus->isOn());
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
