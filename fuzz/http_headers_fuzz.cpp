// SPDX-License-Identifier: GPL-3.0-or-later
// Header lines as servers send them, and the request choices typed or kept in config.dat.
#include "download/download_choices.h"
#include "download/http_headers.h"
#include "fuzz_support.h"
#include "settings/download_settings.h"

#include <cmath>

using namespace sorvane;

namespace {

bool HasBlankAtEnds(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    return !text.empty() && (blank(text.front()) || blank(text.back()));
}

void ReadsServerLines(std::string_view line) {
    if (const auto field = SplitHeaderLine(line)) {
        FUZZ_PROMISE(!field->first.empty() &&
                     field->first.find_first_of(" \t") == field->first.npos);
        FUZZ_PROMISE(!HasBlankAtEnds(field->second));
    }
    if (const auto code = StatusLineCode(line))
        FUZZ_PROMISE(*code >= 0 && *code <= 999);
    // The bytes of a 206 answer start inside the file it names.
    if (const auto range = ParseContentRange(line))
        FUZZ_PROMISE(range->total == -1 ||
                     (range->total > 0 && range->first < static_cast<uint64_t>(range->total)));
    constexpr std::time_t kNow = 1'800'000'000;
    if (const auto wait = ParseRetryAfter(line, kNow))
        FUZZ_PROMISE(wait->count() >= 0);
}

void ReadsChoices(std::string_view text) {
    if (const auto rate = ParseLimitRate(text))
        FUZZ_PROMISE(*rate > 0);
    if (const auto wait = ParseWaitSeconds(text))
        FUZZ_PROMISE(std::isfinite(*wait) && *wait >= 0 && *wait <= kLongestWaitSeconds);
    // A line that may be sent can end no header and start no other.
    if (IsHeaderLine(text))
        FUZZ_PROMISE(text.find_first_of("\r\n") == text.npos && text.find(':') != text.npos);
}

// Header lines that may be kept come back from config.dat's form as they went in.
void KeepsHeaderLines(std::string_view text) {
    std::vector<std::string> lines;
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        if (end > start)
            lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (HeaderLinesProblem(lines).empty())
        FUZZ_PROMISE(SplitHeaderLines(JoinHeaderLines(lines)) == lines);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    ReadsServerLines(text);
    ReadsChoices(text);
    KeepsHeaderLines(text);
    return 0;
}
