// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "download/address.h"

#include <string>
#include <string_view>

namespace sorvane::fuzz {

// What may go into a request: an absolute http or https address without a control character
// that could end a line, whose path and query (the request line's target) hold no blank
// either. The fragment is never sent, and libcurl keeps it as it was given; a blank in a
// password goes into the Authorization header, encoded. DEL may stand in a host, where
// libcurl decodes "%7F": it ends no line, and no name server knows such a host.
inline bool IsRequestable(const std::string& address) {
    if (!address.starts_with("http://") && !address.starts_with("https://"))
        return false;
    const std::string_view sent = std::string_view(address).substr(0, address.find('#'));
    for (const char c : sent) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < ' ')
            return false;
    }
    const std::string target = PathAndQueryOf(sent);
    return target.starts_with('/') && target.find(' ') == std::string::npos;
}

} // namespace sorvane::fuzz
