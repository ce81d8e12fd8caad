// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/file_names.h"

#include <string>
#include <string_view>

namespace sorvane {

// Empty when name can stand as one entry of a folder; otherwise what is wrong with it.
std::string NameProblem(std::string_view name);

} // namespace sorvane
