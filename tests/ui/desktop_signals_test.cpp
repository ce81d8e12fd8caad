// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_fixture.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QTest>

namespace sorvane::ui {
namespace {

using testing::TempTree;

// A session bus of the test's own, so that nothing reaches the desktop the tests run on.
class PrivateBus {
public:
    PrivateBus() {
        daemon_.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        if (daemon_.waitForReadyRead(10000))
            address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    }
    ~PrivateBus() {
        for (const QString& name : names_)
            QDBusConnection::disconnectFromBus(name);
        daemon_.kill();
        daemon_.waitForFinished();
    }

    bool Running() const { return !address_.isEmpty(); }

    QDBusConnection Connect(const QString& name) {
        names_.append(name);
        return QDBusConnection::connectToBus(address_, name);
    }

private:
    QProcess daemon_;
    QString address_;
    QStringList names_;
};

} // namespace

// What the desktop would hear: the launcher entry's updates and the notifications asked for.
class DesktopListener : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    std::vector<QVariantMap> updates;
    QStringList summaries;
    QStringList bodies;

public Q_SLOTS:
    void Update(const QString& application, const QVariantMap& properties) {
        if (application == "application://sorvane.desktop")
            updates.push_back(properties);
    }
    uint Notify(const QString&, uint, const QString&, const QString& summary, const QString& body,
                const QStringList&, const QVariantMap&, int) {
        summaries.append(summary);
        bodies.append(body);
        return 1;
    }
};

namespace {

// The task bar's progress goes out as the launcher entry signal, once per change, and a job
// that ends while the window is not active ends with a notification.
TEST_F(WindowTest, TheDesktopHearsOfProgressAndOfAJobsEnd) {
    PrivateBus bus;
    if (!bus.Running())
        GTEST_SKIP() << "no dbus-daemon";
    QDBusConnection desktop = bus.Connect("desktop");
    DesktopListener listener;
    ASSERT_TRUE(desktop.connect({}, "/com/canonical/unity/launcherentry/sorvane",
                                "com.canonical.Unity.LauncherEntry", "Update", &listener,
                                SLOT(Update(QString, QVariantMap))));
    ASSERT_TRUE(desktop.registerObject("/org/freedesktop/Notifications", &listener,
                                       QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(desktop.registerService("org.freedesktop.Notifications"));

    DesktopSignals progress(bus.Connect("window-progress"));
    for (const std::optional<double> share :
         {std::optional(0.25), std::optional(0.25), std::optional(1.0), std::optional<double>()})
        progress.ShowProgress(share);
    ASSERT_TRUE(QTest::qWaitFor([&] { return listener.updates.size() == 3; }));
    EXPECT_EQ(listener.updates[0]["progress"].toDouble(), 0.25);
    EXPECT_TRUE(listener.updates[0]["progress-visible"].toBool());
    EXPECT_FALSE(listener.updates[2]["progress-visible"].toBool());

    const TempTree tree{{{"a.txt", 1}}};
    dialog->SendDesktopSignalsOn(bus.Connect("window"));
    dialog->notifyAfter = std::chrono::milliseconds(0);
    QWidget elsewhere; // the user has gone on to another window
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    RunFind(tree.Root());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !listener.summaries.isEmpty(); }));
    EXPECT_EQ(listener.summaries[0], "Sorvane: Find");
    EXPECT_EQ(listener.bodies[0], "Completed - 1 file");
}

} // namespace
} // namespace sorvane::ui

#include "desktop_signals_test.moc"
