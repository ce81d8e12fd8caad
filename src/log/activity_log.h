// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <mutex>
#include <string>

namespace sorvane {

// The process's activity log: RTF paragraphs written to a stream that is absent until a
// file is attached. Both threads write to it, and shutdown closes it while the worker may
// still be busy, so the stream is guarded by its own lock.
class ActivityLog {
public:
    ActivityLog() = default;
    ActivityLog(const ActivityLog&) = delete;
    ActivityLog& operator=(const ActivityLog&) = delete;
    ~ActivityLog() { Close(); }

    // Creates or truncates the file and writes the RTF header; false when it cannot be opened.
    bool Attach(const std::string& path);
    // Ends the RTF document and closes the file; later entries are dropped.
    void Close();

    friend void WriteLog(ActivityLog& log, int level, const char* format, ...)
        __attribute__((format(printf, 3, 4)));

private:
    std::mutex mutex_;
    std::FILE* stream_ = nullptr;
};

// One entry at level 0, 1 or 2; any other level writes nothing but still flushes.
void WriteLog(ActivityLog& log, int level, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

} // namespace sorvane
