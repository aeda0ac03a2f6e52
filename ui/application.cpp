// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The application's set-up for its window.
#include "ui/application.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace ui {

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
