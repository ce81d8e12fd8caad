// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/job_mode.h"
#include "results/result_list.h"

#include <atomic>
#include <functional>

namespace sorvane {

// What a mode's runner gets from the worker besides its parameters.
struct JobContext {
    ResultList& list;
    const std::atomic<bool>& running; // turns false when the job is stopped
    // Moves the status line to the next phase of the job; a Stop's Interrupted stays.
    std::function<void(JobState)> enterPhase;
};

} // namespace sorvane
