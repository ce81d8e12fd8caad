// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/audio_tags.h"

#include "platform/read_only_file.h"

#include <taglib/fileref.h>
#include <taglib/tag.h>

namespace sorvane {

std::optional<AudioTags> ReadAudioTags(const std::string& path) {
    // TagLib opens what it is given, a FIFO too, and would wait on it for ever.
    if (!ReadOnlyFile::Open(path))
        return std::nullopt;
    // The tags alone: the audio's length and rate would cost a walk through the stream.
    const TagLib::FileRef file(path.c_str(), false);
    if (file.isNull() || file.tag() == nullptr)
        return std::nullopt;
    const TagLib::Tag& tag = *file.tag();
    return AudioTags{tag.artist().to8Bit(true),
                     tag.album().to8Bit(true),
                     tag.title().to8Bit(true),
                     tag.genre().to8Bit(true),
                     tag.track(),
                     tag.year()};
}

} // namespace sorvane
