// SPDX-License-Identifier: GPL-3.0-or-later
// The URL box and the links a server's pages hold: input is "base\nlink".
#include "download/address.h"
#include "download/job_address.h"
#include "fuzz_support.h"
#include "requestable.h"

using namespace sorvane;

namespace {

// Every address a readable pattern gives, the first and the last, holds the literal texts in
// their order; a pattern that cannot be read names a place within it.
void WalksTheFields(const JobAddress& job) {
    const AddressGlob& glob = job.glob;
    if (!job.problem.empty()) {
        // Other problems quote the field, which may hold any text, this one too.
        constexpr std::string_view kPlace = "The address cannot be read at character ";
        if (job.problem.starts_with(kPlace))
            FUZZ_PROMISE(std::stoul(job.problem.substr(kPlace.size())) <=
                         job.addressPattern.size() + 1);
        return;
    }
    FUZZ_PROMISE(glob.literals.size() == glob.fields.size() + 1);
    const uint64_t count = glob.Count();
    FUZZ_PROMISE(count >= 1 && count <= kMostGlobAddresses);
    for (const uint64_t index : {uint64_t{0}, count - 1}) {
        const std::vector<std::string> values = glob.ValuesAt(index);
        FUZZ_PROMISE(values.size() == glob.fields.size());
        const std::string address = glob.Join(values);
        FUZZ_PROMISE(address.starts_with(glob.literals.front()));
        FUZZ_PROMISE(address.ends_with(glob.literals.back()));
        NameFromFields("#1#2#9", values);
    }
}

void NormalisesTheBox(std::string_view typed) {
    const JobAddress job = NormaliseAddress(typed);
    // A backslash stays only where it keeps a field's character as it stands.
    for (size_t at = job.addressPattern.find('\\'); at != std::string::npos;
         at = job.addressPattern.find('\\', at + 2))
        FUZZ_PROMISE(at + 1 < job.addressPattern.size() &&
                     std::string_view("{}[],").find(job.addressPattern[at + 1]) !=
                         std::string_view::npos);
    WalksTheFields(job);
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
