// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sorvane {

// The address as it is requested: absent unless it is an absolute http or https URL. Blanks
// are sent as %20, as a browser does.
std::optional<std::string> HttpAddress(std::string_view address);

// link read in the page at base, resolved as a browser resolves it: relative to the page's
// own folder, "/" from the server's root, a full address as it stands. Absent unless the
// result is an http or https address; a base that is no URL resolves only full addresses.
std::optional<std::string> ResolveLink(std::string_view base, std::string_view link);

// The name an address is saved under, for a full address and a link's text alike. The
// fragment ("#...") is dropped and the query starts at the first "?". The name is the last
// segment of the path, empty when the path ends with "/" or a full address has no path
// ("http://h"). A query that holds "image=" names the file instead: the text after its last
// "image=" up to the next "&", and of that the part after its last "/" (so
// "show.php?image=pic.jpg" and "show.php?image=dir/pic.jpg" give "pic.jpg"). Percent escapes
// are then decoded ("a%20b.jpg" gives "a b.jpg"; "+" stays, a malformed "%" stays as it is). A
// decoded "/" or NUL byte stays in the name: the caller decides whether it can be saved.
std::string LinkFileName(std::string_view address);

// text with its percent escapes decoded; a malformed "%" stays as it is.
std::string PercentDecoded(std::string_view text);

// The part of an address that a request names, from the path on: "/a/b.jpg?x=1" for
// "http://h/a/b.jpg?x=1#f". An address with no path gives "/" before its query
// ("http://h?x=1" gives "/?x=1"). Text that is no "scheme://host" or "//host" address is
// taken as a path already, up to any "#".
std::string PathAndQueryOf(std::string_view address);

} // namespace sorvane
