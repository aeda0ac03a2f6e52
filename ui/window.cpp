// Builds the widgets from the layout, shows the game's records on them and forwards events to the game.
#include "window.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QIcon>
#include <QMouseEvent>
#include <QScreen>
#include <QShortcutEvent>
#include <QStyle>
#include <QStyleFactory>

namespace ui {

using layout::pixels;

namespace {

QRect toPixels(const layout::Rect& r)
{
    return {pixels(r.left), pixels(r.top), pixels(r.width), pixels(r.height)};
}

QFont toFont(layout::Font font)
{
    const layout::FontSpec wanted = layout::fontSpec(font);
    QFont f(QString::fromUtf8(wanted.face.data(), static_cast<qsizetype>(wanted.face.size())));
    f.setWeight(static_cast<QFont::Weight>(wanted.weight));
    f.setPointSizeF(wanted.pointSize);
    f.setItalic(wanted.italic);
    return f;
}

Qt::Alignment toAlignment(layout::Align align)
{
    switch (align) {
    case layout::Align::Centre: return Qt::AlignHCenter | Qt::AlignTop;
    case layout::Align::Right: return Qt::AlignRight | Qt::AlignTop;
    case layout::Align::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

QString objectNameOf(std::string_view name, int index)
{
    QString s = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    return index < 0 ? s : s + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

void setColor(QWidget* w, QPalette::ColorRole role, layout::Colour colour)
{
    QPalette p = w->palette();
    p.setColor(role, TambloWindow::toColor(colour));  // all colour groups: a disabled cell keeps its look
    w->setPalette(p);
}

// A cell shows its state by colour alone; screen readers get it in words, with its place on the board.
// Put together piece by piece: a turn renames a dozen cells or more, and QString::arg costs several
// times as much.
QString cellAccessibleName(int index, layout::Colour colour)
{
    static constexpr std::array<std::string_view, 10> numbers{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    std::string_view state = "free";
    if (colour == layout::red)
        state = "filled";
    else if (colour == layout::yellow)
        state = "your cell";
    else if (colour == layout::green)
        state = "reachable";
    auto latin1 = [](std::string_view s) { return QLatin1StringView(s.data(), static_cast<qsizetype>(s.size())); };
    QString name;
    name.reserve(32);
    name.append(QLatin1StringView("Row ")).append(latin1(numbers[index / 10]));
    name.append(QLatin1StringView(", column ")).append(latin1(numbers[index % 10]));
    name.append(QLatin1StringView(": ")).append(latin1(state));
    return name;
}

// A plain top-level widget would be a "client" area to screen readers; the window is their frame.
QAccessibleInterface* windowAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(TambloWindow::staticMetaObject.className()) && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

}  // namespace

void CellLabel::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void CellLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        emit clicked();
}

TambloWindow::TambloWindow(std::unique_ptr<game::RandomSource> random, QWidget* parent)
    : QWidget(parent), m_game(std::move(random))
{
    QAccessible::installFactory(windowAccessible);
    setWindowTitle(QString::fromUtf8(layout::form.caption.data(), static_cast<qsizetype>(layout::form.caption.size())));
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

QColor TambloWindow::toColor(layout::Colour c)
{
    if (c == layout::buttonFace)
        return QApplication::palette().color(QPalette::Active, QPalette::Button);
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

void TambloWindow::createWidgets()
{
    const layout::Layout& atLoad = layout::controls();

    // Created bottom to top: labels, then the rules over them, then the buttons over everything.
    int cellIndex = 0;
    layout::forEachLabel(
        [&](QLabel*& w, const layout::LabelSpec& s) {
            if (s.name == "Lblruutu") {
                auto* cell = new CellLabel(this);
                const auto index = static_cast<std::int16_t>(cellIndex++);
                cell->setAccessibleName(cellAccessibleName(index, s.backColor));
                connect(cell, &CellLabel::clicked, this, [this, index] {
                    handle([this, index] { m_game.Lblruutu_Click(index); });
                });
                w = cell;
            } else {
                w = new QLabel(this);
            }
            w->setObjectName(objectNameOf(s.name, s.index));
            w->setGeometry(toPixels(s.box));
            w->setTextFormat(Qt::PlainText);
            w->setWordWrap(false);
            w->setAlignment(toAlignment(s.align));
            if (s.font != layout::Font::Default) {
                w->setFont(toFont(s.font));
                // A substitute face with a shorter ascent would lift the text, and the title, whose box
                // starts above the window, would lose its top: keep the baseline where the face puts it.
                const layout::FontSpec font = layout::fontSpec(s.font);
                const QFontMetricsF metrics(w->font());
                const int drop = qRound(font.ascent * QFontInfo(w->font()).pixelSize() - metrics.ascent());
                if (drop > 0)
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
            w = new QPushButton(QString::fromUtf8(s.caption.data(), static_cast<qsizetype>(s.caption.size())), this);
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
    move(available.center() - rect().center());
    show();
    raise();
    activateWindow();
}

void installFontSubstitutes()
{
    const QStringList families = QFontDatabase::families();
    if (!families.contains(QStringLiteral("Arial")))
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    if (!families.contains(QStringLiteral("Arial Black")))
        QFont::insertSubstitution(QStringLiteral("Arial Black"), QStringLiteral("Lato"));
}

QIcon applicationIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48})
        icon.addFile(QStringLiteral(":/icons/tamblo2-%1.png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace ui
