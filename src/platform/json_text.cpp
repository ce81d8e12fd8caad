// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/json_text.h"

#include <cstdint>

namespace sorvane {
namespace {

// Turns bytes into quoted JSON strings and checks text for UTF-8, both with the same decoder,
// SequenceAt. AppendJsonText walks over whatever can stay as it is and copies it in runs, ending a
// run only to escape a character or put in a replacement. IsUtf8 steps from sequence to sequence
// and stops at the first ill-formed one.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// How a UTF-8 sequence starts text: its length when it is well-formed, else the length of
// its maximal ill-formed part (at least 1), which stands for one replacement character as
// Unicode recommends. Overlong forms, surrogates and values past U+10FFFF are ill-formed.
struct Sequence {
    size_t length;
    bool wellFormed;
};

// text must not be empty, as its first byte is read unchecked.
Sequence SequenceAt(std::string_view text) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(0);
    if (lead < 0x80)
        return {1, true};
    size_t expected = 0;
    uint8_t low = 0x80, high = 0xBF; // what the second byte may be
    // C0 and C1 could only begin overlong forms of ASCII, so they fall through to the ill-formed
    // case.
    if (lead >= 0xC2 && lead <= 0xDF) {
        expected = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        expected = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        expected = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {1, false};
    }
    size_t length = 1;
    // For E2 82 41 the loop stops at 41 with length 2 of 3: the two bytes become one replacement,
    // and 41 is read afresh as a letter.
    while (length < expected && length < text.size() && byte(length) >= low &&
           byte(length) <= high) {
        ++length;
        // Only the second byte has a narrowed range; later ones may be anything from 80 to BF.
        low = 0x80;
        high = 0xBF;
    }
    return {length, length == expected};
}

size_t SequenceLength(std::string_view text) {
    const Sequence sequence = SequenceAt(text);
    return sequence.wellFormed ? sequence.length : 0;
}

void AppendEscaped(std::string& out, char c) {
    static constexpr char kHex[] = "0123456789abcdef";
    switch (c) {
    case '"':
        out += "\\\"";
        return;
    case '\\':
        out += "\\\\";
        return;
    case '\b':
        out += "\\b";
        return;
    case '\f':
        out += "\\f";
        return;
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    case '\t':
        out += "\\t";
        return;
    default:
        out += "\\u00";
        out += kHex[(c >> 4) & 0xF];
        out += kHex[c & 0xF];
    }
}

} // namespace

void AppendJsonText(std::string& out, std::string_view text) {
    out += '"';
    size_t plain = 0; // start of the bytes not yet copied
    for (size_t at = 0; at < text.size();) {
        const auto c = static_cast<uint8_t>(text[at]);
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
            ++at;
            continue;
        }
        const Sequence sequence = SequenceAt(text.substr(at));
        if (c >= 0x80 && sequence.wellFormed) {
            at += sequence.length;
            continue;
        }
        out.append(text.substr(plain, at - plain));
        // Longer well-formed sequences were passed over above, so this one is a single ASCII byte.
        if (sequence.wellFormed)
            AppendEscaped(out, static_cast<char>(c));
        else
            out += kReplacement;
        at += sequence.length;
        plain = at;
    }
    out.append(text.substr(plain));
    out += '"';
}

std::string JsonText(std::string_view text) {
    std::string out;
    AppendJsonText(out, text);
    return out;
}

bool IsUtf8(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const size_t length = SequenceLength(text.substr(at));
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

} // namespace sorvane
