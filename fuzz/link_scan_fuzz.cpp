// SPDX-License-Identifier: GPL-3.0-or-later
// Pages and link lists as servers send them: input is "filter\nfile", or the file alone when
// its first line is longer than a filter would be.
#include "download/address.h"
#include "download/link_scan.h"
#include "fuzz_support.h"
#include "platform/text.h"
#include "requestable.h"

using namespace sorvane;

namespace {

// Runs one input through both link readers, first as a page with an optional filter and then as a
// plain list, and checks what they return. The entry point splits the input and hands the same
// file bytes to both checks. The readers take a path, so each check wraps the bytes in its own
// MemoryFile, which stays alive until its checks are done.
constexpr std::string_view kPageAddress = "http://127.0.0.1:8080/gallery/index.html";

void ScansThePage(std::string_view page, std::string_view filter) {
    const fuzz::MemoryFile file(page);
    const LinkScan scan = ScanPageLinks(file.Path(), kPageAddress, filter);
    FUZZ_PROMISE(scan.links.size() <= static_cast<size_t>(kMaxLinksPerFile));
    // The flag may be set only with a full list. A full list without the flag is accepted, as a
    // page can hold exactly the limit.
    FUZZ_PROMISE(!scan.overLimit || scan.links.size() == static_cast<size_t>(kMaxLinksPerFile));
    for (const Link& link : scan.links) {
        FUZZ_PROMISE(fuzz::IsRequestable(link.address));
        FUZZ_PROMISE(link.name == LinkFileName(link.address));
    }
}

void ScansTheList(std::string_view list) {
    const fuzz::MemoryFile file(list);
    const LinkScan scan = ScanLinkList(file.Path());
    FUZZ_PROMISE(scan.links.size() <= static_cast<size_t>(kMaxLinksPerFile));
    for (const Link& link : scan.links) {
        const std::string start = ToLowerAscii(link.address.substr(0, 8));
        FUZZ_PROMISE(start.starts_with("http://") || start.starts_with("https://"));
        FUZZ_PROMISE(link.address.find('\n') == std::string::npos);
        FUZZ_PROMISE(link.name == LinkFileName(link.address));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = fuzz::AsText(data, size);
    const size_t newline = input.find('\n');
    // A newline at offset 64 still ends a filter, of 64 bytes; one at offset 0 gives an empty
    // filter.
    const bool hasFilter = newline != std::string_view::npos && newline <= 64;
    const std::string_view file = hasFilter ? input.substr(newline + 1) : input;
    ScansThePage(file, hasFilter ? input.substr(0, newline) : std::string_view());
    ScansTheList(file);
    return 0;
}
