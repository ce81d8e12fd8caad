// SPDX-License-Identifier: GPL-3.0-or-later
// The URL box and the links a server's pages hold: input is "base\nlink".
#include "download/address.h"
#include "download/job_address.h"
#include "fuzz_support.h"
#include "requestable.h"

using namespace sorvane;

namespace {

void NormalisesTheBox(std::string_view typed) {
    const JobAddress job = NormaliseAddress(typed);
    FUZZ_PROMISE(job.addressPattern.find('\\') == std::string::npos);
    FUZZ_PROMISE(job.fileNamePattern.find('/') == std::string::npos);
    FUZZ_PROMISE(!job.schemeAdded || job.addressPattern.starts_with("http://"));
    FUZZ_PROMISE(job.addressPattern.ends_with(job.fileNamePattern));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = fuzz::AsText(data, size);
    const size_t newline = input.find('\n');
    const std::string_view base = input.substr(0, newline);
    const std::string_view link =
        newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);

    NormalisesTheBox(input);
    if (const auto address = HttpAddress(base)) {
        FUZZ_PROMISE(fuzz::IsRequestable(*address));
        // Not necessarily the same text: libcurl reads "https:///%32/" as host "2", and that
        // again as 0.0.0.2.
        FUZZ_PROMISE(HttpAddress(*address).has_value());
    }
    if (const auto resolved = ResolveLink(base, link)) {
        FUZZ_PROMISE(fuzz::IsRequestable(*resolved));
        FUZZ_PROMISE(HttpAddress(*resolved).has_value());
        LinkFileName(*resolved);
    }
    FUZZ_PROMISE(LinkFileName(link).size() <= link.size());
    PathAndQueryOf(link);
    return 0;
}
