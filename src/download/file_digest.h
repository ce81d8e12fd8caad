// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace sorvane {

// The SHA-256 of the file at path as 64 lowercase hexadecimal digits, as sha256sum prints
// it; absent when the file cannot be read (or libcrypto, opened at the first call, is missing).
std::optional<std::string> FileSha256(const std::string& path);

} // namespace sorvane
