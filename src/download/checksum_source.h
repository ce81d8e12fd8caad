// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "download/checksums.h"
#include "download/http_session.h"

#include <optional>
#include <string>

namespace sorvane {

// The checksum list at source: fetched through session when it is an address ("://"),
// else read from the file. Absent, with why in problem, when it cannot be had or read.
std::optional<ChecksumList> LoadChecksumList(const std::string& source, HttpSession& session,
                                             std::string& problem);

} // namespace sorvane
