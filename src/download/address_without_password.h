// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace sorvane {

// The address as typed, less the password of a "user:password@" login: what may be written
// to a file the user did not ask to hold secrets. The user name stays, so that a later job
// can still find the password in ~/.netrc; a login of a password alone goes whole. Backslashes
// count as "/", as they do when the address is fetched, and the login is the part of the host
// before its last "@", as for any address; text without "://" is no address and stays as it is.
std::string AddressWithoutPassword(std::string_view typed);

} // namespace sorvane
