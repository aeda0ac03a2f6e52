// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// What screen readers get: the window's objects in reading order, the board as a table of cells that
// can be pressed, and a notification that says what a turn brought.
#pragma once

#include <QString>

#include <vector>

class QAccessibleInterface;
class QLabel;

namespace ui {

// A window whose objects screen readers meet in the order given, and no others.
class ReadingOrder {
public:
    virtual std::vector<QAccessibleInterface*> readingOrder() const = 0;

protected:
    ~ReadingOrder() = default;
};

// Installs, once, the factory of the interfaces below.
void installAccessibleFactory();

class Board;
// What holds the board among the window's objects: a tool bar of the board alone, labelled by the rules.
QAccessibleInterface* boardBar(Board* board);

// A label that screen readers read out when it shows: the announcer of what an event brought, in a
// status bar of no size.
inline constexpr const char* announcerName = "announcer";
inline constexpr const char* statusBarName = "status";

// Has screen readers speak `text` now: by Qt's announcement event where it has one, else shown anew,
// the announcer is a notification they read. Its text stays, as the status bar's.
void announce(QLabel* announcer, const QString& text);

}  // namespace ui
