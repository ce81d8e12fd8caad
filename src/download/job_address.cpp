// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/job_address.h"

#include "download/address.h"

namespace sorvane {
namespace {

// A backslash is a "/" typed the other way, unless it keeps a field's character as it stands.
void TurnBackslashes(std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\')
            continue;
        // The kept character is skipped along with its backslash. In "\\{" the first backslash is
        // followed by another one and becomes "/", while the second stays; a backslash at the very
        // end becomes "/" too.
        if (i + 1 < text.size() && std::string_view("{}[],").find(text[i + 1]) != std::string::npos)
            ++i;
        else
            text[i] = '/';
    }
}

} // namespace

JobAddress NormaliseAddress(std::string_view typed) {
    JobAddress job;
    job.addressPattern = std::string(typed);
    TurnBackslashes(job.addressPattern);
    // Without a "/", rfind gives npos, and adding 1 wraps to 0, so the whole text is taken.
    job.fileNamePattern = job.addressPattern.substr(job.addressPattern.rfind('/') + 1);
    if (job.addressPattern.find("://") == std::string::npos &&
        job.addressPattern.find("www.") != std::string::npos) {
        job.addressPattern = "http://" + job.addressPattern;
        job.schemeAdded = true;
    }
    job.range = ParseRangePattern(job.addressPattern);
    job.problem = SeriesFieldProblem(job.range);
    // A problem with the number field is reported first, and glob then stays empty.
    if (job.problem.empty()) {
        GlobReading reading = ReadJobAddressGlob(job.addressPattern, job.range);
        job.glob = std::move(reading.glob);
        job.problem = std::move(reading.problem);
    }
    return job;
}

GlobReading ReadJobAddressGlob(std::string_view addressPattern, const RangePattern& range) {
    // An empty rangeText would be found at position 0, so it is turned into npos here and the
    // whole pattern is read without a number field.
    const size_t at =
        range.rangeText.empty() ? std::string_view::npos : addressPattern.find(range.rangeText);
    if (at == std::string_view::npos)
        return ReadAddressGlob(addressPattern);
    GlobReading before = ReadAddressGlob(addressPattern.substr(0, at));
    const size_t after = at + range.rangeText.size();
    GlobReading rest = ReadAddressGlob(addressPattern.substr(after), after);
    // When both pieces have a problem, the one further left is kept.
    if (before.problem.empty())
        before.problem = std::move(rest.problem);
    AddressGlob& glob = before.glob;
    // The number field goes in between the fields of the two pieces, so that the order stays that
    // of the pattern.
    glob.fields.push_back({.kind = AddressField::Kind::Series,
                           .first = range.rangeBegin,
                           .last = range.rangeEnd,
                           .padWidth = range.padWidth});
    glob.fields.insert(glob.fields.end(), rest.glob.fields.begin(), rest.glob.fields.end());
    glob.literals.insert(glob.literals.end(), rest.glob.literals.begin(), rest.glob.literals.end());
    // The limit is tested on the joined glob, since neither piece was read with the number field
    // in it.
    if (before.problem.empty() && glob.Count() > kMostGlobAddresses)
        before.problem = "The address's fields give more than " +
                         std::to_string(kMostGlobAddresses) + " addresses";
    return before;
}

std::string SeriesFileName(std::string_view address) {
    return LinkFileName(address.substr(address.rfind('/') + 1));
}

} // namespace sorvane
