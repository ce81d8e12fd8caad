// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace sorvane {

// Seconds since the epoch as local calendar time; false when the time cannot be converted.
bool ToLocalTime(int64_t seconds, std::tm& out);

// strftime in the "C" locale into a 128-byte buffer, whatever locale the process runs in;
// an empty text when the result does not fit.
std::string FormatTimeC(const std::tm& time, const char* pattern);

// Seconds since the epoch as local time in ISO 8601 with the offset,
// "2026-12-16T07:28:06+01:00"; empty when the time cannot be converted.
std::string IsoLocalTime(int64_t seconds);

} // namespace sorvane
