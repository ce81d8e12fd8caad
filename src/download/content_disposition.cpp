// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/content_disposition.h"

#include "download/address.h"
#include "platform/json_text.h"
#include "platform/text.h"

#include <climits>
#include <optional>
#include <vector>

namespace sorvane {
namespace {

// Picks the file name out of a Content-Disposition value. The value is cut into name and value
// pairs with quotes and escapes already undone, then the first usable filename* is preferred to
// the first plain filename. Decoding comes before the folder part is cut off and the name is
// checked, so a separator or control character written as a percent escape is seen too.
struct Parameter {
    std::string name; // in lower case
    std::string value;
};

// A quoted-string from its opening quote on, without the quotes and with its backslash
// escapes undone; text is left after the closing quote.
std::string Unquoted(std::string_view& text) {
    std::string value;
    size_t i = 1;
    for (; i < text.size() && text[i] != '"'; ++i) {
        // A backslash that ends the text has nothing to escape and is kept as itself.
        if (text[i] == '\\' && i + 1 < text.size())
            ++i;
        value += text[i];
    }
    // Without a closing quote i stops at text.size(), and i + 1 would be more than remove_prefix
    // may take.
    text.remove_prefix(std::min(i + 1, text.size()));
    return value;
}

// The "; name=value" parameters after the disposition type, in their order.
std::vector<Parameter> ParametersOf(std::string_view text) {
    std::vector<Parameter> parameters;
    // Each round drops everything up to the next ";", first the disposition type, later whatever
    // trails a value. A ";" inside quotes does not split, as Unquoted has already consumed it.
    for (size_t semicolon; (semicolon = text.find(';')) != std::string_view::npos;) {
        text.remove_prefix(semicolon + 1);
        const size_t equals = text.find_first_of("=;");
        // In "; foo; filename=a" the ";" after foo comes before any "=": foo is passed over, and
        // that ";" stays in text to begin the next round.
        if (equals == std::string_view::npos || text[equals] == ';')
            continue;
        Parameter parameter{ToLowerAscii(TrimBlanks(text.substr(0, equals))), {}};
        text = TrimBlanks(text.substr(equals + 1));
        if (text.starts_with('"')) {
            parameter.value = Unquoted(text);
        } else {
            const size_t end = std::min(text.find(';'), text.size());
            parameter.value = TrimBlanks(text.substr(0, end));
            text.remove_prefix(end);
        }
        parameters.push_back(std::move(parameter));
    }
    return parameters;
}

// Each byte from 0x80 up becomes two: 0xE9 gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
std::string Latin1AsUtf8(std::string_view text) {
    std::string utf8;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8 += c;
        } else {
            utf8 += static_cast<char>(0xC0 | (byte >> 6));
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}

// An extended value, "UTF-8'en'%e2%82%ac.jpg": absent in a charset other than these two, or
// when its bytes are not of the charset it names.
std::optional<std::string> ExtendedValue(std::string_view value) {
    const size_t charsetEnd = value.find('\'');
    const size_t languageEnd =
        charsetEnd == std::string_view::npos ? charsetEnd : value.find('\'', charsetEnd + 1);
    if (languageEnd == std::string_view::npos)
        return std::nullopt;
    const std::string charset = ToLowerAscii(value.substr(0, charsetEnd));
    std::string decoded = PercentDecoded(value.substr(languageEnd + 1));
    if (charset == "utf-8" && IsUtf8(decoded))
        return decoded;
    if (charset == "iso-8859-1")
        return Latin1AsUtf8(decoded);
    return std::nullopt;
}

bool HasControlCharacter(std::string_view name) {
    for (const char c : name) {
        // Where char is signed, bytes of a UTF-8 sequence are negative and would pass for control
        // characters without the cast.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return true;
    }
    return false;
}

} // namespace

std::string ServerFileName(std::string_view disposition) {
    std::optional<std::string> plain, extended;
    for (Parameter& parameter : ParametersOf(disposition)) {
        // A filename* that cannot be decoded leaves extended absent, so a later one, or the plain
        // name, still counts.
        if (parameter.name == "filename*" && !extended)
            extended = ExtendedValue(parameter.value);
        else if (parameter.name == "filename" && !plain)
            plain = std::move(parameter.value);
    }
    std::string name = extended ? *extended : plain.value_or("");
    // With no separator find_last_of gives npos, and npos + 1 wraps to 0: nothing is erased.
    name.erase(0, name.find_last_of("/\\") + 1);
    if (HasControlCharacter(name) || name.size() > NAME_MAX)
        return {};
    return name;
}

} // namespace sorvane
