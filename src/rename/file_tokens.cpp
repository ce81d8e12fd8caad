// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/file_tokens.h"

#include "platform/folder_listing.h"
#include "platform/local_time.h"
#include "rename/date_taken.h"
#include "rename/exif_block.h"
#include "rename/photo_tags.h"
#include "results/cell_text.h"

#include <fcntl.h>

namespace sorvane {
namespace {

// The folder's own name: "b" of "/a/b/file".
std::string ParentName(const std::string& path) {
    const size_t slash = path.rfind('/');
    // A bare file name has no folder in it, and a file right under "/" has one without a name.
    if (slash == std::string::npos || slash == 0)
        return {};
    // For "/a/b/file" slash is 4 and before is 2, which leaves the one character at 3. For
    // "a/file" before is npos, and the unsigned sums wrap round to start 0 and length 1: "a".
    const size_t before = path.rfind('/', slash - 1);
    return path.substr(before + 1, slash - before - 1);
}

std::optional<FileFacts> FactsOf(const std::string& path) {
    FileFacts facts;
    if (InspectEntry(AT_FDCWD, path.c_str(), facts) != EntryKind::File)
        return std::nullopt;
    return facts;
}

// A tag's text with what cannot be in a file's name ("/", and control characters such as a
// line break or NUL) made "_"; changed tells whether any was.
std::string NameSafe(std::string text, bool& changed) {
    changed = false;
    for (char& c : text) {
        // Without the cast, the bytes of UTF-8 letters would be negative where char is signed, and
        // would count as control characters.
        if (c == '/' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = '_';
            changed = true;
        }
    }
    return text;
}

// The number at least width digits wide, zeros in front.
std::string Padded(unsigned number, const std::string& width) {
    std::string digits = std::to_string(number);
    // width is empty or a decimal number, since stoul throws on text without one: 7 with "3"
    // becomes "007", and 1234 with "3" stays whole.
    const size_t wanted = width.empty() ? 0 : std::stoul(width);
    if (digits.size() < wanted)
        digits.insert(0, wanted - digits.size(), '0');
    return digits;
}

} // namespace

// The flag tells the source of the time: true for the EXIF date, false for the modification time
// that stands in for it.
std::optional<TakenTime> TakenTimeOf(const std::string& path) {
    if (const std::optional<DateTaken> taken = ReadDateTaken(path))
        return TakenTime{taken->instant, true};
    const std::optional<FileFacts> facts = FactsOf(path);
    if (!facts || !facts->modified)
        return std::nullopt;
    return TakenTime{*facts->modified, false};
}

// Sends each token to the method that reads its source; those methods keep what they read and add
// notes as they go. Name and Ext have no value here and come out empty.
std::string FileTokens::Value(NameToken token, const std::string& format) {
    switch (token) {
    case NameToken::Parent:
        return ParentName(path_);
    case NameToken::Created:
    case NameToken::Modified:
    case NameToken::Taken:
        return Date(token, format);
    case NameToken::Width:
    case NameToken::Height:
        return Dimension(token);
    case NameToken::Camera:
    case NameToken::Lens:
    case NameToken::Iso:
    case NameToken::Focal:
        return PhotoTag(token);
    case NameToken::Artist:
    case NameToken::Album:
    case NameToken::Title:
    case NameToken::Track:
    case NameToken::Year:
    case NameToken::Genre:
        return SongTag(token, format);
    case NameToken::Name:
    case NameToken::Ext:
        break;
    }
    return {};
}

const ExifTags* FileTokens::Exif() {
    // The flag is kept apart from the result, so that a file without EXIF is not opened again for
    // the next token. The photo tags and the date taken share this one read; the pointer given out
    // points into this object.
    if (!exifRead_) {
        exifRead_ = true;
        exif_ = ExifTags::Parse(ReadExifBlock(path_));
    }
    return exif_ ? &*exif_ : nullptr;
}

std::string FileTokens::PhotoTag(NameToken token) {
    const ExifTags* exif = Exif();
    // Without EXIF a default PhotoTags stands in, so the token still goes through Tag like any
    // other.
    const PhotoTags photo = exif ? PhotoTagsIn(*exif) : PhotoTags{};
    switch (token) {
    case NameToken::Camera:
        return Tag(token, "camera", photo.camera);
    case NameToken::Lens:
        return Tag(token, "lens", photo.lens);
    case NameToken::Iso:
        return Tag(token, "ISO", photo.iso);
    default:
        return Tag(token, "focal length", photo.focal);
    }
}

std::string FileTokens::SongTag(NameToken token, const std::string& format) {
    // Read once for all the song tokens, with a failed read remembered as well.
    if (!songRead_) {
        songRead_ = true;
        song_ = ReadAudioTags(path_);
    }
    const AudioTags song = song_.value_or(AudioTags{});
    switch (token) {
    case NameToken::Artist:
        return Tag(token, "artist", song.artist);
    case NameToken::Album:
        return Tag(token, "album", song.album);
    case NameToken::Title:
        return Tag(token, "title", song.title);
    case NameToken::Track:
        // A track of 0 means the file has none, so it goes on as empty text and gets a note rather
        // than zeros. Here format is the width: track 7 with "2" gives "07".
        return Tag(token, "track number", song.track > 0 ? Padded(song.track, format) : "");
    case NameToken::Year:
        return Tag(token, "year", song.year > 0 ? std::to_string(song.year) : "");
    default:
        return Tag(token, "genre", song.genre);
    }
}

// The last step of every photo and song token: an empty value is noted and stays empty, and one
// such as "Live/Studio" becomes "Live_Studio" with a note.
std::string FileTokens::Tag(NameToken token, const std::string& what, std::string value) {
    // The token's number is the index into the table of names, so the two must keep the same
    // order.
    const std::string name = std::string("{") + kNameTokenNames[static_cast<size_t>(token)] + "}";
    if (value.empty()) {
        Note("No " + what + " in the file: " + name + " is empty");
        return value;
    }
    bool changed = false;
    value = NameSafe(std::move(value), changed);
    if (changed)
        Note("The " + what + " holds \"/\" or a control character, which cannot be in a name: " +
             name + " has \"_\" for each");
    return value;
}

std::string FileTokens::Date(NameToken token, const std::string& format) {
    if (token == NameToken::Taken) {
        const ExifTags* exif = Exif();
        // The camera's own clock is formatted, not the instant, so the name shows the time the
        // camera showed, whatever zone this machine is in.
        if (const std::optional<DateTaken> taken = exif ? DateTakenIn(*exif) : std::nullopt)
            return FormatTimeC(taken->clock, format.c_str());
        Note("No date taken in the file: its modification time stands in");
    }
    const std::optional<FileFacts> facts = FactsOf(path_);
    if (!facts)
        return {};
    // A Taken token that found no EXIF date gets the modification time here, as its note says.
    std::optional<int64_t> time = token == NameToken::Created ? facts->created : facts->modified;
    if (!time) {
        Note("The file system keeps no creation time: the modification time stands in");
        time = facts->modified;
    }
    return DateCellText(time, format.c_str());
}

std::string FileTokens::Dimension(NameToken token) {
    // One look gives both sides, so a pattern with {width} and {height} reads the image once, and
    // a failure is noted once.
    if (!sizeRead_) {
        sizeRead_ = true;
        int width = 0;
        int height = 0;
        // imageSize_ may be unset, so it is tested before it is called; the note below tells the
        // two failures apart.
        if (imageSize_ && imageSize_(path_, width, height))
            size_ = std::make_pair(width, height);
        else
            Note(imageSize_ ? "Not an image the program reads: {width} and {height} are empty"
                            : "Image sizes cannot be read: {width} and {height} are empty");
    }
    if (!size_)
        return {};
    return std::to_string(token == NameToken::Width ? size_->first : size_->second);
}

void FileTokens::Note(const std::string& note) {
    // The same token may come twice in a pattern, and its note is wanted once. The search is for a
    // substring, so a note contained in an earlier, longer one is dropped too.
    if (notes_.find(note) != std::string::npos)
        return;
    if (!notes_.empty())
        notes_ += "; ";
    notes_ += note;
}

} // namespace sorvane
