// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace sorvane {

// True when name can stand as one entry of a folder: not empty, not "." or "..", without
// "/" or NUL, and no longer than a Linux file system allows. A name that fails this would
// address another place than a file in the folder, or cannot be created at all.
bool IsPlainFileName(std::string_view name);

// Why a file cannot be given a name that another file has, as every row that meets one says.
std::string NameTakenReason(std::string_view name);

// Why a file cannot be given a name that another file of the same job is given first.
std::string NameClaimedReason(std::string_view name);

} // namespace sorvane
