// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace sorvane {

// The file name a Content-Disposition value offers ("attachment; filename=\"a.jpg\""):
// filename* decoded from its UTF-8 or ISO-8859-1 percent escapes when it has one of those
// charsets, else filename, unquoted. Only the text after the last "/" or "\" is kept, so a
// name can never reach outside the folder. Empty when the value offers none, or one with
// control characters or longer than a folder entry can be: the caller then keeps the
// address's name, and checks a name given here as it checks one from an address.
std::string ServerFileName(std::string_view disposition);

} // namespace sorvane
