// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sorvane {

// Makes the folders of a relative path ("a/b/") under folder (which ends with "/"), one by
// one. A link or a file where a folder is to be stops it, so the path cannot lead out of
// folder. The reason when it fails.
std::optional<std::string> MakeSubfolders(const std::string& folder, std::string_view path);

// Why MakeSubfolders would fail for the folders of path that stand already, without making
// any; absent when nothing stands in its way.
std::optional<std::string> SubfoldersProblem(const std::string& folder, std::string_view path);

} // namespace sorvane
