#include "imaging/temporary_name.h"

#include "imaging/encoder_table.h"
#include "rename/file_name_pieces.h"

namespace sorvane {
namespace {

constexpr std::string_view kMark = ".qx58_sv";

} // namespace

std::string TemporaryPath(std::string_view sourcePath) {
    const std::string_view stem = sourcePath.substr(0, sourcePath.rfind('.'));
    return std::string(stem) + std::string(kMark) + "." + FileExtension(sourcePath);
}

bool IsTemporaryName(std::string_view name) {
    const std::string extension = FileExtension(name);
    if (!EncoderMimeType(extension) || name.size() <= extension.size())
        return false;
    return name.substr(0, name.size() - extension.size() - 1).ends_with(kMark);
}

} // namespace sorvane
