// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QString>
#include <optional>

namespace sorvane::ui {

// What the desktop shows of a job outside the window, over the session bus: the task bar's
// progress (the launcher entry signal that KDE's task manager and GNOME's docks read) and a
// notification when a job ends. Nothing happens where the bus is not there.
class DesktopSignals {
public:
    // Without a bus, the session bus, asked for only when there is something to send.
    DesktopSignals() = default;
    explicit DesktopSignals(QDBusConnection bus);

    // The task bar's progress: a share of the job between 0 and 1, or none to hide it. A
    // signal goes out only when what shows changes.
    void ShowProgress(std::optional<double> share);

    // A desktop notification.
    void Notify(const QString& summary, const QString& body);

private:
    QDBusConnection& Bus();

    std::optional<QDBusConnection> bus_;
    std::optional<int> shownPermille_; // what the task bar shows now, in thousandths
};

} // namespace sorvane::ui
