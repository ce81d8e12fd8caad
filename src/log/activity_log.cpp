// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/activity_log.h"

#include "platform/local_time.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <ctime>

namespace sorvane {
namespace {

// Font 0 for messages, font 1 after them; colours 1 to 3 for levels 0 to 2.
constexpr const char* kRtfHeader =
    "{\\rtf1\\ansi\\deff1{\\fonttbl{\\f0\\fmodern Courier New;}{\\f1\\fswiss Arial;}}"
    "{\\colortbl;\\red0\\green0\\blue0;\\red192\\green0\\blue0;\\red0\\green112\\blue0;}\n";

// Gives the template for one entry: the time in two-digit fields, then the message in its level's
// colour and font, both reset before the paragraph ends. The null for another level is what makes
// WriteLog skip the entry.
const char* LineFormat(int level) {
    switch (level) {
    case 0:
        return " %.2i:%.2i:%.2i :: \\cf1\\f0 %s\\cf0\\f1\\par";
    case 1:
        return " %.2i:%.2i:%.2i :: \\cf2\\f0 %s\\cf0\\f1\\par";
    case 2:
        return " %.2i:%.2i:%.2i :: \\cf3\\f0 %s\\cf0\\f1\\par";
    default:
        return nullptr;
    }
}

} // namespace

bool ActivityLog::Attach(const std::string& path) {
    std::FILE* stream = std::fopen(path.c_str(), "wb");
    // Returning before stream_ is touched keeps an earlier file attached when the new one cannot
    // be opened.
    if (stream == nullptr)
        return false;
    // The stream is still local here, so no entry can get in ahead of the header.
    std::fputs(kRtfHeader, stream);
    std::fflush(stream);
    std::lock_guard lock(mutex_);
    if (stream_ != nullptr)
        std::fclose(stream_);
    stream_ = stream;
    return true;
}

void ActivityLog::Close() {
    std::lock_guard lock(mutex_);
    // Makes a repeated call harmless, such as the destructor's after an explicit Close.
    if (stream_ == nullptr)
        return;
    std::fputs("}\n", stream_);
    std::fclose(stream_);
    stream_ = nullptr;
}

void WriteLog(ActivityLog& log, int level, const char* format, ...) {
    // Held until after the flush, so entries of two threads cannot mix and Close cannot end the
    // stream midway.
    std::lock_guard lock(log.mutex_);
    if (log.stream_ == nullptr || format == nullptr)
        return;
    char message[2048];
    va_list arguments;
    va_start(arguments, format);
    // A message longer than 2047 bytes is cut to fit the buffer.
    std::vsnprintf(message, sizeof message, format, arguments);
    va_end(arguments);
    // A backslash would start an RTF control word.
    std::replace(message, message + std::strlen(message), '\\', '/');
    std::tm now{};
    ToLocalTime(std::time(nullptr), now);
    if (const char* line = LineFormat(level))
        std::fprintf(log.stream_, line, now.tm_hour, now.tm_min, now.tm_sec, message);
    std::fflush(log.stream_);
}

} // namespace sorvane
