// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/checksums.h"

#include "platform/text.h"

namespace sorvane {
namespace {

// Parses lists of SHA-256 digests with file names and finds the digest for a path.
// ParseChecksumList takes the text line by line, has the digest checked and the name unescaped,
// and fills byName; one malformed line refuses the whole list. ChecksumList::For then looks a path
// up in that map.
constexpr size_t kSha256Digits = 64;

std::optional<std::string> Sha256Hex(std::string_view text) {
    if (text.size() != kSha256Digits)
        return std::nullopt;
    for (const char c : text) {
        if (HexDigitValue(c) < 0)
            return std::nullopt;
    }
    // Lower case throughout, so digests can be compared as plain text.
    return ToLowerAscii(text);
}

// The name of an escaped line: "\\" stands for a backslash, "\n" for a line break.
std::optional<std::string> Unescaped(std::string_view name) {
    std::string plain;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] != '\\') {
            plain += name[i];
            continue;
        }
        // The index moves on to the escaped character; a backslash at the end of the name has none
        // and is refused.
        if (++i == name.size() || (name[i] != '\\' && name[i] != 'n'))
            return std::nullopt;
        plain += name[i] == 'n' ? '\n' : '\\';
    }
    return plain;
}

} // namespace

std::optional<std::string> ParseSha256Choice(std::string_view text) {
    if (!ToLowerAscii(text).starts_with("sha256="))
        return std::nullopt;
    return Sha256Hex(text.substr(7));
}

std::string ChecksumList::For(const std::string& path) const {
    if (const auto found = byName.find(path); found != byName.end())
        return found->second;
    // Falls back to the last segment: "a/b.jpg" also matches an entry "b.jpg". An empty result
    // means that neither is listed.
    if (const auto found = byName.find(path.substr(path.rfind('/') + 1)); found != byName.end())
        return found->second;
    return {};
}

std::optional<ChecksumList> ParseChecksumList(std::string_view text, std::string& problem) {
    ChecksumList list;
    int number = 0;
    while (!text.empty()) {
        ++number;
        std::string_view line = text.substr(0, text.find('\n'));
        // The last line may lack a line break, and min keeps the cut within the text.
        text.remove_prefix(std::min(line.size() + 1, text.size()));
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (TrimBlanks(line).empty() || line.starts_with('#'))
            continue;
        const bool escaped = line.starts_with('\\');
        if (escaped)
            line.remove_prefix(1);
        const auto digest = Sha256Hex(line.substr(0, kSha256Digits));
        // min keeps substr from throwing on a line shorter than a digest; its mode is then empty
        // and the line is refused below.
        const std::string_view mode = line.substr(std::min(line.size(), kSha256Digits), 2);
        std::optional<std::string> name =
            std::string(line.substr(std::min(line.size(), kSha256Digits + 2)));
        if (escaped)
            name = Unescaped(*name);
        if (!digest || (mode != "  " && mode != " *") || !name || name->empty()) {
            problem = "line " + std::to_string(number) +
                      " is not a SHA-256 digest, two blanks "
                      "and a file name";
            return std::nullopt;
        }
        if (name->starts_with("./"))
            name->erase(0, 2);
        // When a name is listed twice, the later line wins.
        list.byName[*name] = *digest;
    }
    return list;
}

} // namespace sorvane
