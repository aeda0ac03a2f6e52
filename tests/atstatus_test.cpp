// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The accessibility status as AtStatus reads and follows it, against a stand-in for the accessibility
// bus's launcher; run under dbus-run-session with the bus that tests/CMakeLists.txt configures.
#include "ui/atstatus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString busPath = QStringLiteral("/org/a11y/bus");
const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");

// org.a11y.Status at /org/a11y/bus, on a connection of its own, as the launcher has it: GetAll, and
// PropertiesChanged after a change.
class Launcher : public QDBusVirtualObject {
public:
    explicit Launcher(const QString& name) : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, name))
    {
        m_bus.registerVirtualObject(busPath, this);
    }
    ~Launcher() override
    {
        m_bus.unregisterObject(busPath);
        QDBusConnection::disconnectFromBus(m_bus.name());
    }

    void start() { QVERIFY(m_bus.registerService(QStringLiteral("org.a11y.Bus"))); }
    void stop() { QVERIFY(m_bus.unregisterService(QStringLiteral("org.a11y.Bus"))); }

    // How a change is told: not at all (the launcher is not there to tell it), as the new value, or as
    // a property to read again.
    enum Told { Silently, WithValue, AsInvalidated };
    void set(const QString& property, bool on, Told told)
    {
        m_status[property] = on;
        if (told == Silently)
            return;
        QDBusMessage changed = QDBusMessage::createSignal(busPath, properties, QStringLiteral("PropertiesChanged"));
        changed << QStringLiteral("org.a11y.Status")
                << (told == WithValue ? QVariantMap{{property, on}} : QVariantMap{})
                << (told == AsInvalidated ? QStringList{property} : QStringList{});
        m_bus.send(changed);
    }

    // A signal sent after everything else: it comes to the other connection after all of it.
    void sendMark()
    {
        m_bus.send(QDBusMessage::createSignal(QStringLiteral("/mark"), QStringLiteral("test.Mark"), QStringLiteral("Mark")));
    }

    int reads = 0;  // the GetAll calls answered

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.interface() != properties || message.member() != QStringLiteral("GetAll"))
            return false;
        ++reads;
        connection.send(message.createReply(QVariant::fromValue(m_status)));
        return true;
    }

private:
    QDBusConnection m_bus;
    QVariantMap m_status{{QStringLiteral("IsEnabled"), false}, {QStringLiteral("ScreenReaderEnabled"), false}};
};

}  // namespace

class Marks : public QObject {
    Q_OBJECT
public:
    int count = 0;
public slots:
    void mark() { ++count; }
};

class AtStatusTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run under dbus-run-session");
        QVERIFY(!qEnvironmentVariableIsEmpty("TAMBLO_LAUNCHER_MARK"));
    }

    // Steps: "start" (the launcher takes its name), "stop" (it gives it up), "+Name" or "-Name" (a
    // property turns on or off, and the launcher says so), "=Name" (turns on while no launcher is there
    // to say so), "~Name" (turns on, and is said to need reading again). Those before the AtStatus is
    // made, then those after; and what it tells.
    void followsTheStatus_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QList<bool>>("told");

        using L = QStringList;
        QTest::newRow("off at start, then a screen reader")
            << L{"start"} << L{"+ScreenReaderEnabled"} << QList<bool>{true};
        QTest::newRow("on at start") << L{"=ScreenReaderEnabled", "start"} << L{} << QList<bool>{true};
        QTest::newRow("either property is enough")
            << L{"start"} << L{"+IsEnabled", "+ScreenReaderEnabled", "-IsEnabled", "-ScreenReaderEnabled"}
            << QList<bool>{true, false};
        QTest::newRow("a change that leaves it off") << L{"start"} << L{"-IsEnabled"} << QList<bool>{};
        QTest::newRow("a property said to need reading is read")
            << L{"start"} << L{"~ScreenReaderEnabled"} << QList<bool>{true};
        QTest::newRow("no launcher at start, then one with the status on")
            << L{"=ScreenReaderEnabled"} << L{"start"} << QList<bool>{true};
        QTest::newRow("the launcher goes away")
            << L{"start"} << L{"+ScreenReaderEnabled", "stop"} << QList<bool>{true, false};
    }

    void followsTheStatus()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(QList<bool>, told);

        Launcher launcher(QStringLiteral("launcher"));
        int reads = 0;  // that the launcher must have answered
        auto apply = [&](const QString& step) {
            if (step == QStringLiteral("start")) {
                launcher.start();
            } else if (step == QStringLiteral("stop")) {
                launcher.stop();
            } else {
                const QChar how = step[0];
                launcher.set(step.mid(1), how != QLatin1Char('-'),
                             how == QLatin1Char('=')   ? Launcher::Silently
                             : how == QLatin1Char('~') ? Launcher::AsInvalidated
                                                       : Launcher::WithValue);
            }
        };
        for (const QString& step : before)
            apply(step);

        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("program"));
        Marks marks;
        QVERIFY(bus.connect(QString(), QStringLiteral("/mark"), QStringLiteral("test.Mark"), QStringLiteral("Mark"),
                            &marks, SLOT(mark())));
        {
            ui::AtStatus status(bus);
            QSignalSpy spy(&status, &ui::AtStatus::changed);
            // QTRY_COMPARE evaluates both sides until they agree.
            reads += before.contains(QStringLiteral("start"));
            QTRY_COMPARE(launcher.reads, reads);
            for (const QString& step : after) {
                apply(step);
                // A launcher that comes, and a property to read again, are read.
                reads += step == QStringLiteral("start") || step.startsWith(QLatin1Char('~'));
                QTRY_COMPARE(launcher.reads, reads);
            }
            launcher.sendMark();
            QTRY_COMPARE(marks.count, 1);
            QList<bool> got;
            for (const QList<QVariant>& signal : spy)
                got << signal.at(0).toBool();
            QCOMPARE(got, told);
            QCOMPARE(status.isOn(), !told.isEmpty() && told.last());
            QCOMPARE(launcher.reads, reads);
        }
        QDBusConnection::disconnectFromBus(bus.name());
    }

    // Where the accessibility bus is not running, reading the status must not start it: that would start
    // a launcher and a bus daemon for every player.
    void neverStartsTheLauncher()
    {
        const QString mark = qEnvironmentVariable("TAMBLO_LAUNCHER_MARK");
        QFile::remove(mark);
        QDBusConnection bus = QDBusConnection::sessionBus();
        QVERIFY(bus.interface()->isServiceRegistered(QStringLiteral("org.a11y.Bus")).value() == false);
        ui::AtStatus status(bus);
        // The bus handles a connection's messages in order: by this answer it has handled the read.
        QVERIFY(bus.interface()->isServiceRegistered(QStringLiteral("org.a11y.Bus")).isValid());
        QTest::qWait(500);  // an activation would have run its one command by now
        QVERIFY2(!QFile::exists(mark), "reading the status activated org.a11y.Bus");
        QVERIFY(!status.isOn());
    }
};

QTEST_GUILESS_MAIN(AtStatusTest)
#include "atstatus_test.moc"
