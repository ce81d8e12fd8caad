// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace sorvane {

// digits (at most 16) random lowercase hexadecimal digits, for a file name that no other
// file is likely to have.
std::string RandomPart(int digits);

} // namespace sorvane
