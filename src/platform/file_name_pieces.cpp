// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_name_pieces.h"

namespace sorvane {

// "." is ASCII and never a byte inside a UTF-8 sequence, so a byte search is safe.
std::string FileExtension(std::string_view text) {
    const size_t dot = text.rfind('.');
    return dot == std::string_view::npos ? std::string{} : std::string(text.substr(dot + 1));
}

std::string_view LastPathName(std::string_view path) {
    return path.substr(path.rfind('/') + 1);
}

std::string FolderPart(std::string_view fullPath, std::string_view name) {
    return std::string(
        fullPath.substr(0, fullPath.size() - std::min(name.size(), fullPath.size())));
}

std::string NumberedName(std::string_view name, int number) {
    const size_t dot = name.rfind('.');
    const size_t stem = dot == std::string_view::npos || dot == 0 ? name.size() : dot;
    return std::string(name.substr(0, stem)) + " (" + std::to_string(number) + ")" +
           std::string(name.substr(stem));
}

} // namespace sorvane
