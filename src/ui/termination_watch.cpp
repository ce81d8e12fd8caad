// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/termination_watch.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace sorvane::ui {
namespace {

// Carries termination signals into the Qt event loop through a non-blocking pipe. The handler
// writes to one end, and a socket notifier on the other end drains it and runs the callback. The
// pipe is shared by the whole file because a signal handler is given no object, so only one watch
// may exist at a time.
int signalPipe[2] = {-1, -1};
constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

void OnSignal(int) {
    const char byte = 1;
    // A full pipe makes the write fail at once instead of blocking; the bytes already waiting
    // still wake the notifier.
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
}

} // namespace

TerminationWatch::TerminationWatch(std::function<void()> onTermination, QObject* parent)
    : QObject(parent), onTermination_(std::move(onTermination)) {
    if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        // Empties the pipe, so that several signals waiting together lead to one call.
        while (read(signalPipe[0], &byte, 1) == 1) {
        }
        onTermination_();
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kSignals)
        sigaction(signal, &action, nullptr);
}

TerminationWatch::~TerminationWatch() {
    // The handlers go before the pipe they write to is closed.
    for (const int signal : kSignals)
        std::signal(signal, SIG_DFL);
    if (signalPipe[0] >= 0) {
        delete notifier_;
        close(signalPipe[0]);
        close(signalPipe[1]);
        signalPipe[0] = signalPipe[1] = -1;
    }
}

void CancelOpenDialogs(const QWidget* window) {
    while (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        // A popup that stays open after close() would otherwise keep this loop running for ever.
        if (QApplication::activePopupWidget() == popup)
            break;
    }
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (modal == window)
            break;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        if (QApplication::activeModalWidget() == modal)
            break; // it would not close: leave it rather than loop
    }
}

} // namespace sorvane::ui
