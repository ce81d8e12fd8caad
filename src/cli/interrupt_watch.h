// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <functional>
#include <thread>

namespace sorvane {

// Ctrl-C as a stop request. Construct it before any other thread: SIGINT is blocked in every
// thread and taken by a thread of its own, which calls onInterrupt at once, outside signal
// context. A SIGINT that arrives before Watch is called waits until then.
class InterruptWatch {
public:
    InterruptWatch();
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;
    ~InterruptWatch();

    void Watch(std::function<void()> onInterrupt);
    // Ends the watching; a later Ctrl-C stays pending and is ignored.
    void Unwatch();
    bool Interrupted() const { return interrupted_.load(); }

private:
    std::atomic<bool> interrupted_{false};
    std::thread thread_;
};

} // namespace sorvane
