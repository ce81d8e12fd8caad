// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace sorvane::testing {

// The tags a test gives a song; empty texts and 0 are left out.
struct SongTags {
    std::string artist{};
    std::string album{};
    std::string title{};
    std::string genre{};
    unsigned track = 0;
    unsigned year = 0;
};

// A few silent MPEG frames with tags in an ID3v2 tag, written by TagLib.
void WriteTaggedMp3(const std::string& path, const SongTags& tags);
// A FLAC stream that holds only its STREAMINFO, with tags in a Vorbis comment, written by TagLib.
void WriteTaggedFlac(const std::string& path, const SongTags& tags);

} // namespace sorvane::testing
