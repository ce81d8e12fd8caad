// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/file_tokens.h"

#include "platform/folder_listing.h"
#include "platform/local_time.h"
#include "rename/date_taken.h"
#include "results/cell_text.h"

#include <fcntl.h>

namespace sorvane {
namespace {

// The folder's own name: "b" of "/a/b/file".
std::string ParentName(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0)
        return {};
    const size_t before = path.rfind('/', slash - 1);
    return path.substr(before + 1, slash - before - 1);
}

std::optional<FileFacts> FactsOf(const std::string& path) {
    FileFacts facts;
    if (InspectEntry(AT_FDCWD, path.c_str(), facts) != EntryKind::File)
        return std::nullopt;
    return facts;
}

} // namespace

std::optional<TakenTime> TakenTimeOf(const std::string& path) {
    if (const std::optional<DateTaken> taken = ReadDateTaken(path))
        return TakenTime{taken->instant, true};
    const std::optional<FileFacts> facts = FactsOf(path);
    if (!facts || !facts->modified)
        return std::nullopt;
    return TakenTime{*facts->modified, false};
}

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
    case NameToken::Name:
    case NameToken::Ext:
        break;
    }
    return {};
}

std::string FileTokens::Date(NameToken token, const std::string& format) {
    if (token == NameToken::Taken) {
        if (const std::optional<DateTaken> taken = ReadDateTaken(path_))
            return FormatTimeC(taken->clock, format.c_str());
        Note("No date taken in the file: its modification time stands in");
    }
    const std::optional<FileFacts> facts = FactsOf(path_);
    if (!facts)
        return {};
    std::optional<int64_t> time = token == NameToken::Created ? facts->created : facts->modified;
    if (!time) {
        Note("The file system keeps no creation time: the modification time stands in");
        time = facts->modified;
    }
    return DateCellText(time, format.c_str());
}

std::string FileTokens::Dimension(NameToken token) {
    if (!sizeRead_) {
        sizeRead_ = true;
        int width = 0;
        int height = 0;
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
    if (notes_.find(note) != std::string::npos)
        return;
    if (!notes_.empty())
        notes_ += "; ";
    notes_ += note;
}

} // namespace sorvane
