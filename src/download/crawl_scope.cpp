// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/crawl_scope.h"

#include "platform/text.h"

namespace sorvane {
namespace {

// The address without its query and fragment, up to and with the last "/" of its path.
std::string_view FolderOf(std::string_view address) {
    address = address.substr(0, address.find_first_of("?#"));
    const size_t scheme = address.find("://");
    const size_t slash = address.rfind('/');
    if (scheme == std::string_view::npos || slash < scheme + 3)
        return address;
    return address.substr(0, slash + 1);
}

// The address with "http" for "https", so that a link may change between them.
std::string_view WithoutScheme(std::string_view address) {
    const size_t scheme = address.find("://");
    return scheme == std::string_view::npos ? address : address.substr(scheme + 3);
}

} // namespace

std::string HostOf(std::string_view address) {
    const size_t scheme = address.find("://");
    if (scheme == std::string_view::npos)
        return {};
    std::string_view host = address.substr(scheme + 3);
    host = host.substr(0, host.find_first_of("/?#"));
    if (const size_t user = host.rfind('@'); user != std::string_view::npos)
        host.remove_prefix(user + 1);
    return ToLowerAscii(host);
}

CrawlScope::CrawlScope(const DownloadChoices& choices, std::string_view start)
    : choices_(choices), host_(HostOf(start)), folder_(WithoutScheme(FolderOf(start))) {}

bool CrawlScope::Admits(std::string_view link, int depth) const {
    if (choices_.maxDepth >= 0 && depth > choices_.maxDepth)
        return false;
    if (choices_.sameHost && HostOf(link) != host_)
        return false;
    return !choices_.noParent || WithoutScheme(link).starts_with(folder_);
}

} // namespace sorvane
