// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// Follows the desktop's accessibility status on the session bus and wakes Qt's AT-SPI bridge with it.
#include "ui/atstatus.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QMetaMethod>

// Set by the build where Qt's private headers show the bridge as the code below expects it.
#if TAMBLO_WAKE_QT_BRIDGE
#include <QtGui/private/dbusconnection_p.h>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/private/qspiaccessiblebridge_p.h>
#include <qpa/qplatformintegration.h>
#endif

namespace ui {

namespace {

QString busService() { return QStringLiteral("org.a11y.Bus"); }
QString busPath() { return QStringLiteral("/org/a11y/bus"); }
QString statusInterface() { return QStringLiteral("org.a11y.Status"); }
QString propertiesInterface() { return QStringLiteral("org.freedesktop.DBus.Properties"); }

}  // namespace

AtStatus::AtStatus(const QDBusConnection& sessionBus, QObject* parent) : QObject(parent), m_bus(sessionBus)
{
    // From any sender: with org.a11y.Bus named, Qt would first ask the bus for its owner and wait for
    // the answer. Qt's D-Bus connects a bus signal to a slot by its name only.
    m_bus.connect(QString(), busPath(), propertiesInterface(), QStringLiteral("PropertiesChanged"),
                  QStringList{statusInterface()}, QString(), this,
                  SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    // A launcher that starts (or starts again) brings the status of its session's settings.
    auto* owner = new QDBusServiceWatcher(busService(), m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(owner, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) {
                if (newOwner.isEmpty())
                    set(false, false);
                else
                    read();
            });
    read();
}

void AtStatus::read()
{
    QDBusMessage get = QDBusMessage::createMethodCall(busService(), busPath(), propertiesInterface(),
                                                      QStringLiteral("GetAll"));
    get << statusInterface();
    get.setAutoStartService(false);
    auto* call = new QDBusPendingCallWatcher(m_bus.asyncCall(get), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusPendingReply<QVariantMap> reply = *call;
        if (reply.isError())
            return;  // no accessibility bus yet: the status comes with it
        const QVariantMap status = reply.value();
        set(status.value(QStringLiteral("IsEnabled")).toBool(),
            status.value(QStringLiteral("ScreenReaderEnabled")).toBool());
    });
}

void AtStatus::propertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated)
{
    if (interface != statusInterface())
        return;
    set(changed.value(QStringLiteral("IsEnabled"), m_isEnabled).toBool(),
        changed.value(QStringLiteral("ScreenReaderEnabled"), m_screenReaderEnabled).toBool());
    if (!invalidated.isEmpty())
        read();
}

void AtStatus::set(bool isEnabled, bool screenReaderEnabled)
{
    const bool was = isOn();
    m_isEnabled = isEnabled;
    m_screenReaderEnabled = screenReaderEnabled;
    if (isOn() != was)
        emit changed(isOn());
}

#if TAMBLO_WAKE_QT_BRIDGE

namespace {

// The bridge keeps its connection object private. An explicit instantiation may name a private member,
// and this one hands the member's pointer to a friend function; the class itself is not touched.
struct BridgeConnection {
    using Type = DBusConnection* QSpiAccessibleBridge::*;
    friend Type memberOf(BridgeConnection);
};
template <class Tag, typename Tag::Type member>
struct Expose {
    friend typename Tag::Type memberOf(Tag) { return member; }
};
template struct Expose<BridgeConnection, &QSpiAccessibleBridge::dbusConnection>;

// Qt's AT-SPI bridge, or null on a platform without one (the offscreen platform has a bare one).
QSpiAccessibleBridge* bridge()
{
    QPlatformIntegration* platform = QGuiApplicationPrivate::platformIntegration();
    return platform ? dynamic_cast<QSpiAccessibleBridge*>(platform->accessibility()) : nullptr;
}

// Calls the slot by its signature, if the object has it.
template <class... Arguments>
bool invoke(QObject* object, const char* signature, Arguments... arguments)
{
    const QMetaObject* meta = object->metaObject();
    const QMetaMethod slot = meta->method(meta->indexOfSlot(signature));
    return slot.isValid() && slot.invoke(object, Qt::DirectConnection, arguments...);
}

}  // namespace

bool wakeAccessibilityBridge()
{
    QSpiAccessibleBridge* const spi = bridge();
    if (!spi)
        return false;
    if (spi->isActive())
        return true;
    // Joined already: on X11 the bridge takes the accessibility bus's address from the root window at
    // start, whatever the status, but says so before anything listens, and stays inactive. Its slot
    // for the status does the rest.
    if (spi->dBusConnection().isConnected())
        return invoke(spi, "enabledChanged(bool)", Q_ARG(bool, true));
    // Otherwise (Wayland, or no address on the root window) its connection object reads the status
    // again, as when org.a11y.Bus appears (two blocking reads), and joins the accessibility bus, which
    // activates the bridge.
    QObject* const connection = spi->*memberOf(BridgeConnection{});
    return connection && invoke(connection, "serviceRegistered()");
}

void followAccessibilityStatus(QObject* owner)
{
    if (!bridge())
        return;
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    auto* status = new AtStatus(bus, owner);
    QObject::connect(status, &AtStatus::changed, status, [](bool on) {
        if (on)
            wakeAccessibilityBridge();
    });
}

#else

bool wakeAccessibilityBridge()
{
    return false;
}

void followAccessibilityStatus(QObject*) {}

#endif

}  // namespace ui
