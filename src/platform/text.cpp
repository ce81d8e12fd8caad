// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text.h"

#include <charconv>
#include <locale.h>
#include <wctype.h>

namespace sorvane {
namespace {

// The user's locale must not change how names are compared, so case mapping always uses
// the Unicode tables of C.UTF-8.
locale_t UnicodeLocale() {
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    return locale;
}

// Decodes one well-formed UTF-8 sequence at text[pos]; returns its length, 0 when invalid.
size_t DecodeUtf8(std::string_view text, size_t pos, char32_t& out) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    char32_t minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, out = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, out = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, out = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (pos + length > text.size())
        return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        out = (out << 6) | (byte(i) & 0x3F);
    }
    if (out < minimum || out > 0x10FFFF || (out >= 0xD800 && out <= 0xDFFF))
        return 0;
    return length;
}

void EncodeUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

template <typename AsciiMap, typename WideMap>
std::string MapCase(std::string_view text, AsciiMap ascii, WideMap wide) {
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        const auto lead = static_cast<unsigned char>(text[pos]);
        char32_t c = 0;
        const size_t length = lead < 0x80 ? 0 : DecodeUtf8(text, pos, c);
        if (lead < 0x80) {
            out += ascii(static_cast<char>(lead));
            ++pos;
        } else if (length == 0) {
            out += static_cast<char>(lead);
            ++pos;
        } else {
            EncodeUtf8(static_cast<char32_t>(wide(static_cast<wint_t>(c), UnicodeLocale())), out);
            pos += length;
        }
    }
    return out;
}

// Marks that combine with the letter before them (an "e" and U+0301 make "é"): glibc counts
// them as punctuation, yet they belong to the word they stand in.
bool IsCombiningMark(char32_t c) {
    return (c >= 0x300 && c <= 0x36F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
           (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
           (c >= 0xFE20 && c <= 0xFE2F);
}

// The first letter of every word in title case, the other letters lower; only the first letter
// of the text with firstOnly. Digits carry a word on ("3rd"), and an apostrophe or a combining
// mark leaves it as it was ("don't", a decomposed "é"). A byte that is no UTF-8 is copied and
// counts as part of a word.
std::string WordCase(std::string_view text, bool firstOnly) {
    static const wctrans_t title = wctrans_l("totitle", UnicodeLocale());
    std::string out;
    out.reserve(text.size());
    bool inWord = false;
    bool capitalised = false;
    for (size_t pos = 0; pos < text.size();) {
        char32_t c = static_cast<unsigned char>(text[pos]);
        const size_t length = c < 0x80 ? 1 : DecodeUtf8(text, pos, c);
        if (length == 0) {
            out += text[pos++];
            inWord = true;
            continue;
        }
        pos += length;
        const auto wide = static_cast<wint_t>(c);
        if (iswalpha_l(wide, UnicodeLocale())) {
            const bool starts = !inWord && !(firstOnly && capitalised);
            wint_t mapped = towlower_l(wide, UnicodeLocale());
            if (starts)
                mapped = title ? towctrans_l(wide, title, UnicodeLocale())
                               : towupper_l(wide, UnicodeLocale());
            capitalised = capitalised || starts;
            EncodeUtf8(static_cast<char32_t>(mapped), out);
            inWord = true;
            continue;
        }
        EncodeUtf8(c, out);
        if (iswdigit_l(wide, UnicodeLocale()) || iswalnum_l(wide, UnicodeLocale()))
            inWord = true;
        else if (c != U'\'' && c != U'\u2019' && !IsCombiningMark(c))
            inWord = false;
    }
    return out;
}

} // namespace

size_t Utf8CharLength(std::string_view text, size_t pos) {
    char32_t c = 0;
    if (pos >= text.size())
        return 0;
    return static_cast<unsigned char>(text[pos]) < 0x80 ? 1 : DecodeUtf8(text, pos, c);
}

std::string ToTitleCaseUtf8(std::string_view text) {
    return WordCase(text, false);
}

std::string ToSentenceCaseUtf8(std::string_view text) {
    return WordCase(text, true);
}

std::string ToLowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string ToLowerUtf8(std::string_view text) {
    return MapCase(
        text, [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; },
        towlower_l);
}

std::string ToUpperUtf8(std::string_view text) {
    return MapCase(
        text, [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; },
        towupper_l);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0;;) {
        const size_t hit = from.empty() ? std::string_view::npos : text.find(from, pos);
        out.append(text.substr(pos, hit - pos));
        if (hit == std::string_view::npos)
            return out;
        out.append(to);
        pos = hit + from.size();
    }
}

std::string FixedPoint(double value, int decimals, int width) {
    char buffer[400]; // the longest double in fixed notation has 309 digits before the point
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, result.ec == std::errc() ? result.ptr : buffer);
    if (text.size() < static_cast<size_t>(width))
        text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
    return text;
}

} // namespace sorvane
