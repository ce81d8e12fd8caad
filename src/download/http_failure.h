// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "download/curl_library.h"

#include <chrono>
#include <string>

namespace sorvane {

inline constexpr long kMaxRedirects = 10;

// "60 seconds", "1 second"; a span that is no whole number of seconds (only tests set one)
// in milliseconds.
std::string DurationText(std::chrono::milliseconds span);

// A libcurl error in the words of a row's reason; libcurl's own text for the rare rest.
std::string CurlErrorText(const CurlLibrary& curl, CURLcode code);

// Errors that another try may well not meet: a refused or broken connection, a timeout, a
// server that is busy or failing for now.
bool IsPassingCurlError(CURLcode code);
bool IsPassingHttpCode(long code);

} // namespace sorvane
