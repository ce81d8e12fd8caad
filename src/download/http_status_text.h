// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace sorvane {

// A status code as a row's reason gives it: "HTTP 404 Not Found", or "HTTP 599" for a code
// without a standard phrase. The phrase is ours, not the server's, which may be anything.
std::string HttpStatusText(long code);

} // namespace sorvane
