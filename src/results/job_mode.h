// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace sorvane {

// The kind of a job; the values are the indexes of the window's mode list.
enum class JobMode { Find = 0, Rename = 1, Convert = 2, Download = 3 };

// What the status line reports. Interrupted and Completed are final.
enum class JobState {
    Idle = 0,
    Searching = 1,
    Sorting = 2,
    Renaming = 3,
    Converting = 4,
    Downloading = 5,
    Interrupted = 6,
    Completed = 7,
};

} // namespace sorvane
