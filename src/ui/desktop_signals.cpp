// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/desktop_signals.h"

#include <QDBusMessage>
#include <QVariantMap>
#include <algorithm>
#include <cmath>

namespace sorvane::ui {
namespace {

// The desktop file the task bar matches the entry to.
const QString kApplicationUri = QStringLiteral("application://sorvane.desktop");
constexpr int kNotificationTimeout = -1; // as the notification server likes

} // namespace

DesktopSignals::DesktopSignals(QDBusConnection bus) : bus_(std::move(bus)) {}

// Connects on first use and keeps the connection, so later calls return the same one, whether or
// not it is connected.
QDBusConnection& DesktopSignals::Bus() {
    if (!bus_)
        bus_ = QDBusConnection::sessionBus();
    return *bus_;
}

// Rounding to thousandths limits the traffic: 0.1231 and 0.1234 both become 123, so the second
// sends nothing. A share of 1.2 is clamped to 1000.
void DesktopSignals::ShowProgress(std::optional<double> share) {
    std::optional<int> permille;
    if (share)
        permille = static_cast<int>(std::lround(std::clamp(*share, 0.0, 1.0) * 1000));
    // Comparing first means an unchanged value never opens the bus. Without a connection
    // shownPermille_ stays as it was, so a later call tries again.
    if (permille == shownPermille_ || !Bus().isConnected())
        return;
    shownPermille_ = permille;
    QDBusMessage update = QDBusMessage::createSignal("/com/canonical/unity/launcherentry/sorvane",
                                                     "com.canonical.Unity.LauncherEntry", "Update");
    const QVariantMap properties{{"progress", permille ? *permille / 1000.0 : 0.0},
                                 {"progress-visible", permille.has_value()}};
    update << kApplicationUri << properties;
    Bus().send(update);
}

void DesktopSignals::Notify(const QString& summary, const QString& body) {
    if (!Bus().isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.Notifications",
                                                       "/org/freedesktop/Notifications",
                                                       "org.freedesktop.Notifications", "Notify");
    // The order and types are those of the Notify call; the 0 asks for a new notification instead
    // of replacing one.
    call << QString("Sorvane") << uint{0} << QString("sorvane") << summary << body << QStringList()
         << QVariantMap() << kNotificationTimeout;
    // Does not wait for a reply, so a slow notification server cannot hold up the window.
    Bus().call(call, QDBus::NoBlock);
}

} // namespace sorvane::ui
