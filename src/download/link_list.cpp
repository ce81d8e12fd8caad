// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/address.h"
#include "download/link_scan.h"
#include "platform/text.h"

#include <fstream>

namespace sorvane {
// Collects the http and https addresses of a text file, one per line, each with its file name. A
// file that does not open yields an empty result.
LinkScan ScanLinkList(const std::string& path) {
    LinkScan scan;
    std::ifstream file(path, std::ios::binary);
    for (std::string line; std::getline(file, line);) {
        if (line.ends_with('\r'))
            line.pop_back();
        line = ReplaceAll(line, "&amp;", "&");
        const std::string start = ToLowerUtf8(std::string_view(line).substr(0, 8));
        if (!start.starts_with("http://") && !start.starts_with("https://"))
            continue;
        // Tested only once a further link turns up, so a file with exactly kMaxLinksPerFile links
        // is not over the limit.
        if (scan.links.size() == kMaxLinksPerFile) {
            scan.overLimit = true;
            break;
        }
        std::string name = LinkFileName(line);
        scan.links.push_back({std::move(line), std::move(name)});
    }
    return scan;
}

} // namespace sorvane
