// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace sorvane {

// "sha256=HEX" as --checksum takes it: the 64 hexadecimal digits in lower case; absent for
// any other text.
std::optional<std::string> ParseSha256Choice(std::string_view text);

// The digests a SHA256SUMS file names, as sha256sum writes it: one "HEX  NAME" a line (a "*"
// in place of the second blank marks binary mode; a line that begins with "\" has "\\" and
// "\n" escapes in its name). A leading "./" is no part of the name; blank lines and lines
// that begin with "#" are passed over.
struct ChecksumList {
    std::map<std::string, std::string> byName; // name -> lowercase hex

    // The digest of the file saved as path in the save folder ("a/b/c.jpg" with the
    // address's folders): that of path, else of its last segment; empty when none is named.
    std::string For(const std::string& path) const;
};

// The list in text; absent, with the line's number and what is wrong in problem, when a line
// is not of that form.
std::optional<ChecksumList> ParseChecksumList(std::string_view text, std::string& problem);

} // namespace sorvane
