// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sorvane {

// One field of an address: a list "{a,b}", a run of letters "[a-z]" or of numbers "[001-120]"
// with an optional step "[1-100:5]", or the number field "<001..120>".
struct AddressField {
    enum class Kind { List, Letters, Numbers, Series } kind = Kind::List;
    std::vector<std::string> items{}; // of a list
    int64_t first = 0;
    int64_t last = 0;
    int64_t step = 1;
    int padWidth = 0; // digits of a number, zeros in front (a series pads as its field says)

    uint64_t Count() const;
    std::string Value(uint64_t index) const;
};

// An address with its fields: literals has one text more than fields, around and between them.
struct AddressGlob {
    std::vector<std::string> literals{""};
    std::vector<AddressField> fields{};

    // How many addresses the fields give, at least 1.
    uint64_t Count() const;
    // The value of every field for the address at index: the last field changes fastest, as
    // the addresses are counted.
    std::vector<std::string> ValuesAt(uint64_t index) const;
    // The address with values in place of the fields.
    std::string Join(const std::vector<std::string>& values) const;
};

// Reads text as curl reads the fields of an address: "{" and "[" open fields, "\" before one
// of "{}[]" keeps it as it stands (and within a list before any character), "[]" and an IPv6
// host "[::1]" are no fields. Text between "<" and ">" is read as it stands here. A field that
// cannot be read gives problem in plain words with its place, counted from 1 at the text's
// first character plus offset.
struct GlobReading {
    AddressGlob glob;
    std::string problem; // empty when text could be read
};
GlobReading ReadAddressGlob(std::string_view text, size_t offset = 0);

// The most addresses one typed address may stand for.
inline constexpr uint64_t kMostGlobAddresses = uint64_t{1} << 40;

// pattern with "#1", "#2"... replaced by the values of the first, second... field; a "#"
// that names no field stays as it is.
std::string NameFromFields(std::string_view pattern, const std::vector<std::string>& values);

} // namespace sorvane
