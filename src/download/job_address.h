// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "download/address_glob.h"
#include "numbering/range_pattern.h"

#include <string>
#include <string_view>

namespace sorvane {

// The text of the URL box as a Download job receives it.
struct JobAddress {
    std::string addressPattern;  // with "/" for every backslash but one that keeps a "{", "}",
                                 // "[", "]" or "," as it stands, and "http://" in front of a
                                 // "www." address that names no scheme
    std::string fileNamePattern; // the text after the last "/", taken before "http://" is added
    bool schemeAdded = false;    // the box is to show addressPattern
    RangePattern range;          // the number field of addressPattern
    AddressGlob glob;            // every field of addressPattern, the number field among them
    // Why a field cannot give a series, in plain words; empty when every field can, and when
    // there is none (the address is then fetched as it stands).
    std::string problem;
};

JobAddress NormaliseAddress(std::string_view typed);

// The fields of an address pattern as a job walks them: those curl reads, and the number
// field range found in it, in the order they stand.
GlobReading ReadJobAddressGlob(std::string_view addressPattern, const RangePattern& range);

// The name an address of a series is saved under when no name pattern is given: that of the
// text after its last "/".
std::string SeriesFileName(std::string_view address);

} // namespace sorvane
