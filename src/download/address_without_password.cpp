// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/address_without_password.h"

#include <algorithm>

namespace sorvane {

// Finds the login in a copy with "/" for each backslash, then cuts the same positions out of the
// typed text, which works because the replacement keeps the length.
std::string AddressWithoutPassword(std::string_view typed) {
    std::string slashed(typed);
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    const size_t scheme = slashed.find("://");
    if (scheme == std::string::npos)
        return std::string(typed);
    const size_t start = scheme + 3;
    const size_t end = std::min(slashed.find_first_of("/?#", start), slashed.size());
    const std::string_view host = std::string_view(slashed).substr(start, end - start);
    const size_t at = host.rfind('@');
    const size_t colon = host.find(':');
    // Without a colon, npos is greater than at, so a bare user name also returns here.
    if (at == std::string_view::npos || colon > at)
        return std::string(typed);
    std::string kept(typed);
    if (colon == 0)
        kept.erase(start, at + 1);
    else
        kept.erase(start + colon, at - colon);
    return kept;
}

} // namespace sorvane
