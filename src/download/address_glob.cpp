// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/address_glob.h"

#include "numbering/range_pattern.h"

#include <cstdio>
#include <limits>
#include <optional>

namespace sorvane {
namespace {

// curl reads no more than this many literal texts and fields in one address.
constexpr size_t kMostPieces = 100;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsHexDigit(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// "[::1]" or "[fe80::1%25eth0]" at the start of text: a host, not a range. A range holds a
// "-" and at most one ":"; an IPv6 address no "-" and at least two.
size_t IPv6HostLength(std::string_view text) {
    const size_t close = text.find(']');
    if (close == std::string_view::npos)
        return 0;
    // Two colons are what tells a host from a range with a step: "[::1]" has two and gives 5, its
    // whole length with the brackets.
    int colons = 0;
    for (const char c : text.substr(1, close - 1)) {
        if (c == ':')
            ++colons;
        else if (!IsHexDigit(c) && c != '.' && c != '%')
            return 0;
    }
    return colons >= 2 ? close + 1 : 0;
}

// Digits at pos as a whole number; false when there are none or they overflow.
bool ReadDigits(std::string_view text, size_t& pos, int64_t& number) {
    const size_t start = pos;
    number = 0;
    for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
        const int digit = text[pos] - '0';
        // Tested before the multiplication, which therefore cannot overflow: after
        // 922337203685477580 a 7 still fits and an 8 is refused.
        if (number > (std::numeric_limits<int64_t>::max() - digit) / 10)
            return false;
        number = number * 10 + digit;
    }
    // pos has moved past the digits read, even on failure, so callers that may have to go back
    // pass a copy.
    return pos > start;
}

// A step after ":", as strtoul reads it: blanks and a "+" may stand before the digits.
bool ReadStep(std::string_view text, size_t& pos, int64_t& step) {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;
    if (pos < text.size() && text[pos] == '+')
        ++pos;
    return ReadDigits(text, pos, step);
}

// Reads the text once from left to right, with pos_ as the cursor that the methods share. Each
// field read is followed by a new empty literal, which keeps literals one longer than fields. The
// first problem ends the loop. Read moves the result out, so a reader serves for one call.
class GlobReader {
public:
    GlobReader(std::string_view text, size_t offset) : text_(text), offset_(offset) {}

    GlobReading Read() {
        while (pos_ < text_.size() && problem_.empty()) {
            // With no literal read and text left, pos_ stands on a "{" or "[" that opens a field.
            // It is stepped over here, so ReadList and ReadRange start just behind it and use
            // opening for their messages.
            if (!ReadLiteral() && pos_ < text_.size()) {
                const size_t opening = pos_++;
                if (text_[opening] == '{')
                    ReadList(opening);
                else
                    ReadRange(opening);
                reading_.glob.literals.emplace_back();
            }
            // One pass takes either a text or a field: "a{b,c}d" takes three.
            if (++pieces_ >= kMostPieces && problem_.empty())
                Refuse(pos_, "it holds more than 100 fields and texts between them");
        }
        // Count stops at the largest uint64_t instead of wrapping, so a huge product cannot slip
        // under the limit.
        if (reading_.glob.Count() > kMostGlobAddresses && problem_.empty())
            Refuse(0, "its fields give more than " + std::to_string(kMostGlobAddresses) +
                          " addresses");
        reading_.problem = problem_;
        return std::move(reading_);
    }

private:
    void Refuse(size_t at, const std::string& why) {
        // at counts from 0 within text_, the message from 1: with offset 7, position 2 is reported
        // as character 10.
        problem_ = "The address cannot be read at character " + std::to_string(offset_ + at + 1) +
                   ": " + why;
    }

    // Plain text up to the next field; false when there was none.
    bool ReadLiteral() {
        std::string& literal = reading_.glob.literals.back();
        const size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] != '{') {
            const char c = text_[pos_];
            if (c == '[') {
                // Brackets that are no field are copied whole, so the "]" is not met by the test
                // for stray closing brackets below.
                size_t skip = IPv6HostLength(text_.substr(pos_));
                if (skip == 0 && text_.substr(pos_, 2) == "[]")
                    skip = 2;
                if (skip == 0)
                    break;
                literal += text_.substr(pos_, skip);
                pos_ += skip;
                continue;
            }
            if (c == '}' || c == ']') {
                Refuse(pos_, std::string("a \"") + c + "\" closes no field");
                // True although nothing may have been read: false would make Read take this
                // bracket for the opening of a field.
                return true;
            }
            // Just the backslash is skipped, and the line below copies the bracket as plain text.
            // Before any other character the backslash is itself copied, so "a\b" stays whole.
            if (c == '\\' && pos_ + 1 < text_.size() &&
                std::string_view("{}[]").find(text_[pos_ + 1]) != std::string_view::npos)
                ++pos_;
            literal += text_[pos_++];
        }
        return pos_ > start;
    }

    // Both "," and "}" finish an item, which may be empty: "{a,,b}" gives "a", "" and "b", and
    // "{,}" two empty items. "{}" alone is refused, so a list that was read has at least one item
    // and Count is not 0.
    void ReadList(size_t opening) {
        AddressField field{.kind = AddressField::Kind::List};
        std::string item;
        const size_t first = pos_;
        for (;;) {
            if (pos_ >= text_.size())
                return Refuse(opening, "the \"{\" is never closed by a \"}\"");
            const char c = text_[pos_];
            if (c == '{' || c == '[')
                return Refuse(pos_, "a field cannot hold another field");
            if (c == ']')
                return Refuse(pos_, "a \"]\" within a {} list");
            if (c == '}' && pos_ == first)
                return Refuse(opening, "an empty {} list");
            if (c == ',' || c == '}') {
                field.items.push_back(std::move(item));
                item.clear();
                ++pos_;
                if (c == '}')
                    break;
                continue;
            }
            // Within a list the backslash is dropped before any character, so "\," puts a comma
            // into the item instead of ending it.
            if (c == '\\' && pos_ + 1 < text_.size())
                ++pos_;
            item += text_[pos_++];
        }
        reading_.glob.fields.push_back(std::move(field));
    }

    void ReadRange(size_t opening) {
        const std::string example =
            "a range is written [1-9], [001-120], [a-z] or with a step [1-100:5]";
        std::optional<AddressField> field;
        if (pos_ < text_.size() && IsLetter(text_[pos_]))
            field = ReadLetters();
        else if (pos_ < text_.size() && IsDigit(text_[pos_]))
            field = ReadNumbers();
        if (!field)
            return Refuse(opening, example);
        const AddressField& f = *field;
        const bool single = f.first == f.last;
        // A single value such as [5-5] takes no step but 1. Otherwise the step must fit the span:
        // [1-9:8] gives 1 and 9, [1-9:9] is refused. Letters may span at most 25, so [a-z] passes
        // and [A-z], 57 apart, does not. A step above 0 also keeps Count from dividing by zero.
        if (f.step <= 0 || (single && f.step != 1) ||
            (!single && (f.first > f.last || f.step > f.last - f.first)) ||
            (f.kind == AddressField::Kind::Letters && f.last - f.first > 'z' - 'a'))
            return Refuse(opening, example);
        reading_.glob.fields.push_back(*field);
    }

    // The end of a range at at: an optional ":step", then "]"; pos_ goes past it.
    bool ReadRangeEnd(size_t at, AddressField& field) {
        if (at < text_.size() && text_[at] == ':') {
            ++at;
            if (!ReadStep(text_, at, field.step))
                return false;
        }
        if (at >= text_.size() || text_[at] != ']')
            return false;
        // pos_ moves only once the whole range has been read; until then the readers work on at.
        pos_ = at + 1;
        return true;
    }

    // "a-z]" or "a-z:2]" at pos_.
    std::optional<AddressField> ReadLetters() {
        // The shortest form takes four characters, as in "a-z]", so the indexes used below are
        // within the text.
        if (pos_ + 3 >= text_.size() || text_[pos_ + 1] != '-')
            return std::nullopt;
        AddressField field{.kind = AddressField::Kind::Letters,
                           .first = static_cast<unsigned char>(text_[pos_]),
                           .last = static_cast<unsigned char>(text_[pos_ + 2])};
        if (!ReadRangeEnd(pos_ + 3, field))
            return std::nullopt;
        return field;
    }

    // "1-9]", "001-120]" or "1-100:5]" at pos_; a first number that begins with "0" sets
    // the width of every number.
    std::optional<AddressField> ReadNumbers() {
        AddressField field{.kind = AddressField::Kind::Numbers};
        size_t at = pos_;
        if (!ReadDigits(text_, at, field.first))
            return std::nullopt;
        // "001" is three digits and sets the width to 3; "1" leaves it 0, so 1 to 120 are written
        // without zeros.
        if (text_[pos_] == '0')
            field.padWidth = static_cast<int>(at - pos_);
        if (at >= text_.size() || text_[at] != '-')
            return std::nullopt;
        ++at;
        while (at < text_.size() && (text_[at] == ' ' || text_[at] == '\t'))
            ++at;
        if (!ReadDigits(text_, at, field.last))
            return std::nullopt;
        if (!ReadRangeEnd(at, field))
            return std::nullopt;
        return field;
    }

    std::string_view text_;
    size_t offset_;
    size_t pos_ = 0;
    size_t pieces_ = 0;
    std::string problem_;
    GlobReading reading_;
};

} // namespace

uint64_t AddressField::Count() const {
    if (kind == Kind::List)
        return items.size();
    // Values past the last whole step are not counted: 1-100:5 gives 99 / 5 = 19, plus 1 is 20
    // values, ending at 96.
    return static_cast<uint64_t>((last - first) / step) + 1;
}

// index must be below Count(), as nothing here checks it. For 1-100:5, index 3 gives 1 + 3 * 5 =
// 16.
std::string AddressField::Value(uint64_t index) const {
    const int64_t number = first + static_cast<int64_t>(index) * step;
    switch (kind) {
    case Kind::List:
        return items[index];
    case Kind::Letters:
        return std::string(1, static_cast<char>(number));
    case Kind::Numbers: {
        char text[32];
        // The width is a minimum: with padWidth 3, 7 becomes "007" and 1200 stays "1200".
        std::snprintf(text, sizeof text, "%0*lld", padWidth, static_cast<long long>(number));
        return text;
    }
    case Kind::Series:
        return FormatRangeNumber(number, padWidth);
    }
    return {};
}

uint64_t AddressGlob::Count() const {
    uint64_t count = 1;
    for (const AddressField& field : fields) {
        const uint64_t n = field.Count();
        // The division finds an overflow before it happens. A field without values is tested
        // first, as it would divide by zero.
        if (n != 0 && count > std::numeric_limits<uint64_t>::max() / n)
            return std::numeric_limits<uint64_t>::max();
        count *= n;
    }
    return count;
}

std::vector<std::string> AddressGlob::ValuesAt(uint64_t index) const {
    std::vector<std::string> values(fields.size());
    // index is taken apart like a number whose digits are the fields, last one first. With fields
    // of 2 and 3 values, index 4 gives 4 % 3 = 1 and then 4 / 3 = 1, the second value of both.
    // Every field must have at least one value, or the remainder divides by zero.
    for (size_t i = fields.size(); i-- > 0;) {
        const uint64_t n = fields[i].Count();
        values[i] = fields[i].Value(index % n);
        index /= n;
    }
    return values;
}

std::string AddressGlob::Join(const std::vector<std::string>& values) const {
    std::string address = literals.front();
    // With fewer values than fields the address ends after the text that follows the last value.
    for (size_t i = 0; i < fields.size() && i < values.size(); ++i)
        address += values[i] + literals[i + 1];
    return address;
}

GlobReading ReadAddressGlob(std::string_view text, size_t offset) {
    return GlobReader(text, offset).Read();
}

std::string NameFromFields(std::string_view pattern, const std::vector<std::string>& values) {
    std::string name;
    for (size_t i = 0; i < pattern.size();) {
        size_t end = i + 1;
        int64_t number = 0;
        // All digits after the "#" are read as one number: "#12" is field 12, not field 1 and a
        // "2". If there is no such field, the "#" is copied and the digits follow as plain text.
        // Inserted values are not searched for "#" again.
        if (pattern[i] == '#' && ReadDigits(pattern, end, number) && number >= 1 &&
            static_cast<uint64_t>(number) <= values.size()) {
            name += values[static_cast<size_t>(number - 1)];
            i = end;
        } else {
            name += pattern[i++];
        }
    }
    return name;
}

} // namespace sorvane
