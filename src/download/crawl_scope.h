// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "download/download_choices.h"

#include <string>
#include <string_view>

namespace sorvane {

// The host of an http or https address in lower case, with its port when it names one
// ("example.org:8080"); empty for anything else.
std::string HostOf(std::string_view address);

// Where a crawl may go from the address it started at: the links it follows are no deeper
// than the job allows, stay on the start's host, and with no-parent below its folder.
class CrawlScope {
public:
    CrawlScope(const DownloadChoices& choices, std::string_view start);
    // link: an address found depth links away from the start (the start's own links: 1).
    bool Admits(std::string_view link, int depth) const;

private:
    const DownloadChoices& choices_;
    std::string host_;
    std::string folder_; // the start address up to the last "/" of its path
};

} // namespace sorvane
