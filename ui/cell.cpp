// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The board cell's clicks and its name for screen readers.
#include "ui/cell.h"

#include <QAccessibleWidget>
#include <QMouseEvent>

#include <array>
#include <string_view>

namespace ui {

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

namespace {

const char* windowClass = nullptr;

QAccessibleInterface* windowAccessible(const QString& className, QObject* object)
{
    if (windowClass && className == QLatin1String(windowClass) && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

}  // namespace

void installWindowAccessible(const char* windowClassName)
{
    if (windowClass)
        return;
    windowClass = windowClassName;
    QAccessible::installFactory(windowAccessible);
}

}  // namespace ui
