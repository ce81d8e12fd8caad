// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/audio_files.h"

#include "support/temp_tree.h"

#include <stdexcept>
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/tag.h>
#include <taglib/xiphcomment.h>

namespace sorvane::testing {
namespace {

// Makes the smallest audio files TagLib accepts, byte by byte, and then has TagLib tag them. Each
// writer puts its bytes on disk first, since TagLib opens an existing file, then fills the tag it
// asked TagLib to create, saves, and throws when the save fails.
void Fill(TagLib::Tag& tag, const SongTags& tags) {
    const auto text = [](const std::string& value) {
        return TagLib::String(value, TagLib::String::UTF8);
    };
    tag.setArtist(text(tags.artist));
    tag.setAlbum(text(tags.album));
    tag.setTitle(text(tags.title));
    tag.setGenre(text(tags.genre));
    tag.setTrack(tags.track);
    tag.setYear(tags.year);
}

} // namespace

void WriteTaggedMp3(const std::string& path, const SongTags& tags) {
    // MPEG-1 layer III at 128 kbit/s and 44.1 kHz: 417 bytes a frame, header included.
    const std::string frame = std::string("\xFF\xFB\x90\x00", 4) + std::string(413, '\0');
    std::string frames;
    for (int i = 0; i < 8; ++i)
        frames += frame;
    WriteFile(path, frames);
    TagLib::MPEG::File file(path.c_str(), false);
    Fill(*file.ID3v2Tag(true), tags);
    // Saves the ID3v2 tag alone, so no ID3v1 or APE tag can answer in its place.
    if (!file.save(TagLib::MPEG::File::ID3v2))
        throw std::runtime_error("TagLib did not tag " + path);
}

void WriteTaggedFlac(const std::string& path, const SongTags& tags) {
    // STREAMINFO, the last block: blocks of 4096 samples, 44.1 kHz, 2 channels of 16 bits, no
    // samples, no checksum.
    std::string info("fLaC\x80\x00\x00\x22", 8);
    info += std::string("\x10\x00\x10\x00", 4) + std::string(6, '\0');
    // The rate takes 20 bits (0x0AC44 is 44100), then 3 bits hold channels minus one and 5 hold
    // sample bits minus one. The block adds up to 4+6+4+4+16 = 34 bytes, the 0x22 in its header.
    info += std::string("\x0A\xC4\x42\xF0", 4) + std::string(4, '\0') + std::string(16, '\0');
    WriteFile(path, info);
    TagLib::FLAC::File file(path.c_str(), false);
    Fill(*file.xiphComment(true), tags);
    if (!file.save())
        throw std::runtime_error("TagLib did not tag " + path);
}

} // namespace sorvane::testing
