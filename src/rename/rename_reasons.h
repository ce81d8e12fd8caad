// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace sorvane {

// Why a file cannot get a new name, as the rows of a test run and of a real run both say it.
std::string NameTakenReason(std::string_view name);
// Empty when name can stand as one entry of a folder; otherwise what is wrong with it.
std::string NameProblem(std::string_view name);

} // namespace sorvane
