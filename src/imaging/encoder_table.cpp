// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/encoder_table.h"

namespace sorvane {

std::optional<std::string_view> EncoderMimeType(std::string_view extension) {
    for (const EncoderEntry& entry : EncoderTable) {
        if (entry.extension == extension)
            return entry.mimeType;
    }
    return std::nullopt;
}

std::optional<ImageFormat> FindEncoder(std::string_view mimeType) {
    for (const EncoderEntry& entry : EncoderTable) {
        if (entry.mimeType == mimeType)
            return entry.format;
    }
    return std::nullopt;
}

} // namespace sorvane
