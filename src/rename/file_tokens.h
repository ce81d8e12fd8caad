// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rename/audio_tags.h"
#include "rename/exif_tags.h"
#include "rename/name_tokens.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace sorvane {

// Reads the width and height of the image at path; false when it is none. Empty when the job
// has no image reader.
using ImageSizeReader = std::function<bool(const std::string& path, int& width, int& height)>;

// When the photo at path was taken, as the sort by date taken and "{taken}" read it: its
// EXIF date, else the file's modification time (fromPhoto false); absent when neither can
// be read.
struct TakenTime {
    int64_t instant = 0;
    bool fromPhoto = false;
};
std::optional<TakenTime> TakenTimeOf(const std::string& path);

// The values of one file's tokens, each looked up once, with notes on what stood in for a
// value the file lacks. A file's EXIF and its song tags are read at most once, at the first
// token that needs them.
class FileTokens {
public:
    FileTokens(std::string path, const ImageSizeReader& imageSize)
        : path_(std::move(path)), imageSize_(imageSize) {}

    std::string Value(NameToken token, const std::string& format);

    // Why a value is not what its token names ("No date taken in the file: ..."); empty
    // when every value is.
    const std::string& Notes() const { return notes_; }

private:
    std::string Date(NameToken token, const std::string& format);
    std::string Dimension(NameToken token);
    std::string PhotoTag(NameToken token);
    std::string SongTag(NameToken token, const std::string& format);
    // value as it can stand in a name, with a note when it is empty or had to change.
    std::string Tag(NameToken token, const std::string& what, std::string value);
    const ExifTags* Exif();
    void Note(const std::string& note);

    std::string path_;
    const ImageSizeReader& imageSize_;
    std::string notes_;
    bool sizeRead_ = false;
    std::optional<std::pair<int, int>> size_;
    bool exifRead_ = false;
    std::optional<ExifTags> exif_;
    bool songRead_ = false;
    std::optional<AudioTags> song_;
};

} // namespace sorvane
