// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// Whether an assistive technology is on, as the desktop's accessibility status says, followed while the
// program runs; and Qt's accessibility bridge woken when it turns on.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace ui {

// The status is the property pair IsEnabled and ScreenReaderEnabled of org.a11y.Status, on the object
// /org/a11y/bus of org.a11y.Bus on the session bus: on while either is true. It is read once without
// waiting for the answer, then followed through PropertiesChanged, and read again when org.a11y.Bus
// comes back. Nothing of this wakes the program while the status stays as it is. Reading it never
// starts the accessibility bus: it is off until that bus is there.
class AtStatus : public QObject {
    Q_OBJECT
public:
    explicit AtStatus(const QDBusConnection& sessionBus, QObject* parent = nullptr);

    bool isOn() const { return m_isEnabled || m_screenReaderEnabled; }

signals:
    void changed(bool on);

private slots:
    void propertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);

private:
    void read();
    void set(bool isEnabled, bool screenReaderEnabled);

    QDBusConnection m_bus;
    bool m_isEnabled = false;
    bool m_screenReaderEnabled = false;
};

// Qt 6.4's AT-SPI bridge reads the status once, at start, so a screen reader started later finds the
// program absent from the accessibility bus. This brings the bridge onto it as it would have come at
// start, through Qt's own code; QAccessible's activation observers then hear that it is active. Does
// nothing where the bridge is active already, and where it is not Qt's AT-SPI bridge or cannot be
// reached as this build expects. True if the bridge is active or on its way.
bool wakeAccessibilityBridge();

// For the whole run of the program: an AtStatus on the session bus, owned by `owner`, that wakes the
// bridge whenever the status turns on. Nothing at all where there is no AT-SPI bridge to wake (the
// offscreen platform, a build without Qt's private headers, a Qt that follows the status itself, as 6.8
// does) or no session bus.
void followAccessibilityStatus(QObject* owner);

}  // namespace ui
