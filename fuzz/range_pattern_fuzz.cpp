// SPDX-License-Identifier: GPL-3.0-or-later
// The number pattern of the URL box and of Rename's numbering.
#include "fuzz_support.h"
#include "numbering/range_pattern.h"

#include <algorithm>
#include <cstdlib>

using namespace sorvane;

namespace {

bool ReadsBackAs(const std::string& text, int number) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0' && value == number;
}

// Every number of the range is written with its padding and reads back as itself.
void FormatsWithinTheRange(const RangePattern& pattern) {
    const int64_t begin = pattern.rangeBegin, end = pattern.rangeEnd;
    for (const int64_t number : {begin, end, begin + (end - begin) / 2}) {
        const std::string text = FormatRangeNumber(static_cast<int>(number), pattern.padWidth);
        FUZZ_PROMISE(ReadsBackAs(text, static_cast<int>(number)));
        const size_t digits = text.size() - (number < 0);
        if (pattern.padWidth >= 2 && pattern.padWidth <= 5)
            FUZZ_PROMISE(digits >= static_cast<size_t>(pattern.padWidth));
    }
    // The field written back from the numbers gives the same range.
    const std::string again = pattern.prefix + "<" + FormatRangeNumber(pattern.rangeBegin, 0) +
                              ".." + FormatRangeNumber(pattern.rangeEnd, 0) + ">" + pattern.suffix;
    const RangePattern reread = ParseRangePattern(again);
    FUZZ_PROMISE(reread.rangeBegin == pattern.rangeBegin);
    FUZZ_PROMISE(reread.rangeEnd == pattern.rangeEnd);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    const RangePattern pattern = ParseRangePattern(text);
    const auto count = [&](char c) { return std::count(text.begin(), text.end(), c); };
    if (count('<') != 1 || count('>') != 1) {
        FUZZ_PROMISE(pattern.prefix == text && pattern.suffix.empty());
        FUZZ_PROMISE(pattern.rangeText.empty());
        return 0;
    }
    if (pattern.rangeText.empty())
        return 0; // the ">" stands before the "<"
    FUZZ_PROMISE(pattern.prefix + pattern.rangeText + pattern.suffix == text);
    FUZZ_PROMISE(pattern.padWidth >= 0 &&
                 static_cast<size_t>(pattern.padWidth) + 2 <= pattern.rangeText.size());
    FormatsWithinTheRange(pattern);
    return 0;
}
