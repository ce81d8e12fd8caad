// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;
class QWidget;

namespace sorvane::ui {

// SIGTERM, SIGHUP and SIGINT as a request to close the window, so that the program shuts
// down as it does from the close box and the settings are written. The signal handler only
// writes a byte to a pipe; the window thread reads it.
// The watch calls onTermination from the window thread, also while a question or another
// dialog runs its own loop.
class TerminationWatch : public QObject {
public:
    explicit TerminationWatch(std::function<void()> onTermination, QObject* parent = nullptr);
    ~TerminationWatch() override;

private:
    std::function<void()> onTermination_;
    QSocketNotifier* notifier_ = nullptr;
};

// Closes every menu and dialog open over window, each as if cancelled, so that their loops
// end and the window can close.
void CancelOpenDialogs(const QWidget* window);

} // namespace sorvane::ui
