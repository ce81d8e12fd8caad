// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace sorvane {

// A song's tags, each empty (0 for the numbers) where the file has none.
struct AudioTags {
    std::string artist;
    std::string album;
    std::string title;
    std::string genre;
    unsigned track = 0;
    unsigned year = 0;
};

// The tags of the audio file at path (MP3, FLAC, Ogg Vorbis, Opus, M4A and the other formats
// TagLib knows by their extension), in UTF-8; absent when it is no such file, or cannot be read.
std::optional<AudioTags> ReadAudioTags(const std::string& path);

} // namespace sorvane
