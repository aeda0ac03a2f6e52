// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// Builds the widgets from the layout, shows the game's records on them and forwards events to the game.
#include "ui/window.h"

#include "ui/application.h"
#include "ui/cell.h"
#include "ui/convert.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShortcutEvent>
#include <QStyle>
#include <QStyleFactory>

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
    p.setColor(role, toColor(colour));  // all colour groups: a disabled cell keeps its look
    w->setPalette(p);
}

}  // namespace

TambloWindow::TambloWindow(std::unique_ptr<game::RandomSource> random, QWidget* parent)
    : QWidget(parent), m_game(std::move(random))
{
    installWindowAccessible(staticMetaObject.className());
    setWindowTitle(toQString(layout::form.caption));
    setWindowIcon(applicationIcon());
    setAutoFillBackground(true);
    setColor(this, QPalette::Window, layout::form.backColor);
    resize(pixels(layout::form.clientWidth), pixels(layout::form.clientHeight));

    createWidgets();

    m_game.Form_Load();
    showRecords();
    m_clock.start();
    m_ticks.start(0);
}

TambloWindow::~TambloWindow() = default;

void TambloWindow::createWidgets()
{
    const layout::Layout& atLoad = layout::controls();

    // Created bottom to top: labels, then the lines over them, then the buttons over everything. The
    // cells are labels that report clicks, each with the index of its control array.
    for (std::size_t i = 0; i < atLoad.Lblruutu.size(); ++i) {
        const auto index = static_cast<std::int16_t>(atLoad.Lblruutu[i].index);
        auto* cell = new CellLabel(this);
        cell->setAccessibleName(cellAccessibleName(index, atLoad.Lblruutu[i].backColor));
        connect(cell, &CellLabel::clicked, this, [this, index] {
            handle([this, index] { m_game.Lblruutu_Click(index); });
        });
        m_widgets.Lblruutu[i] = cell;
    }
    layout::forEachLabel(
        [&](QLabel*& w, const layout::LabelSpec& s) {
            if (!w)
                w = new QLabel(this);
            w->setObjectName(objectNameOf(s.name, s.index));
            w->setGeometry(toPixels(s.box));
            w->setTextFormat(Qt::PlainText);
            w->setWordWrap(false);
            w->setAlignment(toAlignment(s.align));
            if (s.font != layout::Font::Default) {
                w->setFont(toFont(s.font));
                if (const int drop = baselineDrop(s.font, w->font()))
                    w->setContentsMargins(0, drop, 0, 0);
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
        m_widgets, atLoad);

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
            w->installEventFilter(this);
        },
        m_widgets, atLoad);
    setTabOrder(m_widgets.Cmdnew, m_widgets.Cmdnext);
    setTabOrder(m_widgets.Cmdnext, m_widgets.Cmdquit);

    connect(m_widgets.Cmdnew, &QPushButton::clicked, this, [this] { handle([this] { m_game.Cmdnew_Click(); }); });
    connect(m_widgets.Cmdnext, &QPushButton::clicked, this, [this] { handle([this] { m_game.Cmdnext_Click(); }); });
    connect(m_widgets.Cmdquit, &QPushButton::clicked, this, [this] { handle([this] { m_game.Cmdquit_Click(); }); });
}

template <class Handler>
void TambloWindow::handle(Handler&& handler)
{
    deliverDueTicks();
    handler();
    showRecords();
}

void TambloWindow::deliverDueTicks()
{
    if (!m_game.Tmr1.enabled)
        return;
    for (std::int64_t n = m_ticks.take(m_clock.nsecsElapsed(), m_game.Tmr1.interval); n > 0; --n)
        m_game.Tmr1_Timer();
}

void TambloWindow::showRecords()
{
    // A cell's name follows its colour. It is read from the change bits, so it comes before the pass
    // below, which clears them.
    for (std::size_t i = 0; i < m_game.Lblruutu.size(); ++i) {
        const game::Control& cell = m_game.Lblruutu[i];
        if (cell.changes() & game::Control::BackColorChanged)
            m_widgets.Lblruutu[i]->setAccessibleName(cellAccessibleName(static_cast<int>(i), cell.backColor()));
    }
    auto show = [](game::Control& record, auto* w) {
        const unsigned changes = record.changes();
        if (changes == 0)
            return;
        if (changes & game::Control::CaptionChanged) {
            if constexpr (std::is_same_v<decltype(w), QLabel*>)
                w->setText(QString::fromStdString(record.caption()));
        }
        if (changes & (game::Control::ForeColorChanged | game::Control::BackColorChanged)) {
            QPalette p = w->palette();
            const bool label = std::is_same_v<decltype(w), QLabel*>;
            p.setColor(label ? QPalette::WindowText : QPalette::ButtonText, toColor(record.foreColor()));
            p.setColor(label ? QPalette::Window : QPalette::Button, toColor(record.backColor()));
            w->setPalette(p);
        }
        if (changes & game::Control::EnabledChanged)
            w->setEnabled(record.enabled());
        if (changes & game::Control::VisibleChanged)
            w->setVisible(record.visible());
        record.clearChanges();
    };
    layout::forEachLabel(show, m_game, m_widgets);
    layout::forEachButton(show, m_game, m_widgets);
}

bool TambloWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Two visible buttons with Alt+N make the shortcut ambiguous, and a push button then only takes
    // focus. Then Alt+N clicks Next level: the player has just won the level it offers.
    if (event->type() == QEvent::Shortcut && static_cast<QShortcutEvent*>(event)->isAmbiguous()
        && (watched == m_widgets.Cmdnew || watched == m_widgets.Cmdnext)) {
        QPushButton* chosen = m_widgets.Cmdnext->isVisible() ? m_widgets.Cmdnext : m_widgets.Cmdnew;
        chosen->setFocus(Qt::ShortcutFocusReason);
        chosen->animateClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TambloWindow::showCentred()
{
    const QRect available = (screen() ? screen() : QGuiApplication::primaryScreen())->availableGeometry();
    // On a screen smaller than the window, its top left stays on the screen, and with it the title bar.
    const QPoint centred = available.center() - rect().center();
    move(qMax(centred.x(), available.left()), qMax(centred.y(), available.top()));
    show();
    raise();
    activateWindow();
}

}  // namespace ui
