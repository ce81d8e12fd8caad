// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/natural_order.h"

#include <algorithm>

namespace sorvane {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

size_t SkipZeros(std::string_view text, size_t at) {
    while (at < text.size() && text[at] == '0')
        ++at;
    return at;
}

size_t RunEnd(std::string_view text, size_t at) {
    while (at < text.size() && IsDigit(text[at]))
        ++at;
    return at;
}

int Sign(long value) {
    return (value > 0) - (value < 0);
}

} // namespace

int CompareNatural(std::string_view a, std::string_view b) {
    // The common start needs no look at digits, except for a run it ends inside of: going
    // back to that run's start keeps the comparison of whole numbers.
    const size_t shorter = std::min(a.size(), b.size());
    size_t start = static_cast<size_t>(
        std::mismatch(a.begin(), a.begin() + shorter, b.begin()).first - a.begin());
    while (start > 0 && IsDigit(a[start - 1]))
        --start;
    int zeros = 0; // the first difference in leading zeros, for texts otherwise equal
    size_t i = start, j = start;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            const size_t valueA = SkipZeros(a, i), valueB = SkipZeros(b, j);
            const size_t endA = RunEnd(a, valueA), endB = RunEnd(b, valueB);
            if (endA - valueA != endB - valueB)
                return endA - valueA < endB - valueB ? -1 : 1;
            if (const int digits =
                    a.substr(valueA, endA - valueA).compare(b.substr(valueB, endB - valueB)))
                return digits;
            if (zeros == 0)
                zeros = Sign(static_cast<long>(valueA - i) - static_cast<long>(valueB - j));
            i = endA;
            j = endB;
            continue;
        }
        if (a[i] != b[j])
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]) ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    return zeros;
}

} // namespace sorvane
