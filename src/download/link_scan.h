// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sorvane {

// One address found in a scanned file and the name to save it under.
struct Link {
    std::string address;
    std::string name;
};

// The links of one scanned file, in the order they stand there. overLimit: the file held more
// than kMaxLinksPerFile links, and the rest of it was not read.
struct LinkScan {
    std::vector<Link> links;
    bool overLimit = false;
};

constexpr int kMaxLinksPerFile = 1000;

// Double-quoted texts of an HTML-like file that follow "href" or "src" within the ten
// characters before their opening quote. With a filter, a text is taken when it contains one
// of the filter's words; without one, when it looks like a file that is not a page (a "."
// among its last five characters, not ending in .css, .htm, .php, .com or .html). Each is
// resolved against pageAddress, the address the file came from. A file that does not open
// gives no links.
LinkScan ScanPageLinks(const std::string& path, std::string_view pageAddress,
                       std::string_view filter);

// Every line of a plain list that begins with "http://" or "https://", in any letter case.
LinkScan ScanLinkList(const std::string& path);

} // namespace sorvane
