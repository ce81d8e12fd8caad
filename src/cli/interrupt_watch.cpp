// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/interrupt_watch.h"

#include <csignal>
#include <pthread.h>

namespace sorvane {
namespace {

// SIGUSR2 only tells the watching thread to end.
sigset_t WatchedSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGUSR2);
    return signals;
}

} // namespace

InterruptWatch::InterruptWatch() {
    const sigset_t signals = WatchedSignals();
    // A new thread inherits this mask, so SIGINT cannot end the process through any thread started
    // afterwards.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

void InterruptWatch::Watch(std::function<void()> onInterrupt) {
    thread_ = std::thread([this, onInterrupt = std::move(onInterrupt)] {
        const sigset_t signals = WatchedSignals();
        for (int signal = 0; sigwait(&signals, &signal) == 0 && signal == SIGINT;) {
            // Set before the callback runs, so that onInterrupt already finds Interrupted() true.
            interrupted_ = true;
            onInterrupt();
        }
    });
}

InterruptWatch::~InterruptWatch() {
    Unwatch();
}

void InterruptWatch::Unwatch() {
    if (thread_.joinable()) {
        // The signal is blocked, so one sent before the thread reaches sigwait stays pending and
        // still ends it. After the join a second call finds nothing joinable.
        pthread_kill(thread_.native_handle(), SIGUSR2);
        thread_.join();
    }
}

} // namespace sorvane
