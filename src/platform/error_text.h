// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace sorvane {

// A system error in plain words for a row's reason ("No space left on the disk",
// "Permission denied"). Never follows the user's locale, so logs and scripts read the same.
std::string ErrorText(int error);

} // namespace sorvane
