// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "numbering/range_pattern.h"

#include <string>
#include <string_view>

namespace sorvane {

// The text of the URL box as a Download job receives it.
struct JobAddress {
    std::string addressPattern;  // with "/" for every backslash, and "http://" in front of a
                                 // "www." address that names no scheme
    std::string fileNamePattern; // the text after the last "/", taken before "http://" is added
    bool schemeAdded = false;    // the box is to show addressPattern
    RangePattern range;          // the number field of addressPattern
    // Why the number field cannot give a series, in plain words; empty when it can, and when
    // there is none (the address is then fetched as it stands).
    std::string problem;
};

JobAddress NormaliseAddress(std::string_view typed);

} // namespace sorvane
