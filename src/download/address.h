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

// The name a link is saved under: the text after its last "/", and of that the text after
// its last "image=" (so "show.php?image=pic.jpg" gives "pic.jpg").
std::string LinkFileName(std::string_view link);

} // namespace sorvane
