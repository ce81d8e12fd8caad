// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/temporary_name.h"

#include "imaging/encoder_table.h"
#include "platform/file_name_pieces.h"

#include <algorithm>

namespace sorvane {
namespace {

constexpr std::string_view kMark = ".qx58_sv";

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// True for "-" and one or more lowercase hexadecimal digits.
bool IsRandomPart(std::string_view text) {
    return text.size() >= 2 && text.front() == '-' &&
           std::all_of(text.begin() + 1, text.end(), IsHexDigit);
}

} // namespace

std::string TemporaryPath(std::string_view sourcePath, std::string_view randomPart) {
    const size_t name = sourcePath.rfind('/') + 1; // 0 when there is no folder
    const std::string_view stem = sourcePath.substr(name, sourcePath.rfind('.') - name);
    // Hidden, so that one stranded by a kill stays out of sight in a file manager.
    std::string path =
        std::string(sourcePath.substr(0, name)) + "." + std::string(stem) + std::string(kMark);
    if (!randomPart.empty())
        path += "-" + std::string(randomPart);
    return path + "." + FileExtension(sourcePath);
}

bool IsTemporaryName(std::string_view name) {
    const std::string extension = FileExtension(name);
    if (!EncoderMimeType(extension) || name.size() <= extension.size())
        return false;
    const std::string_view stem = name.substr(0, name.size() - extension.size() - 1);
    const size_t mark = stem.rfind(kMark);
    return mark != std::string_view::npos &&
           (mark + kMark.size() == stem.size() || IsRandomPart(stem.substr(mark + kMark.size())));
}

} // namespace sorvane
