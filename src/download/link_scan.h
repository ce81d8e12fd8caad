// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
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
// characters before their opening quote; after "srcset", each URL of the list is a link of its
// own. With a filter, a link is taken when it contains one of the filter's words; without one,
// when it looks like a file that is not a page: a "." among the last five characters of its
// path, or of its path and query, not ending in .css, .htm, .php, .com or .html. Each is
// resolved against pageAddress, the address the file came from, and named by LinkFileName of
// the resolved address. A file that does not open gives no links.
LinkScan ScanPageLinks(const std::string& path, std::string_view pageAddress,
                       std::string_view filter);

// Whether the text of a link, as it stands in the page, is to be taken.
using LinkSelector = std::function<bool(std::string_view text)>;
// The links that select takes, read and resolved as above.
LinkScan ScanPageLinks(const std::string& path, std::string_view pageAddress,
                       const LinkSelector& select);
// The choice by filter, as above: its words, or the rule for files that are not pages.
LinkSelector FilterSelector(std::string_view filter);

// Every line of a plain list that begins with "http://" or "https://", in any letter case,
// named by LinkFileName.
LinkScan ScanLinkList(const std::string& path);

} // namespace sorvane
