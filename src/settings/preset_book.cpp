// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/preset_book.h"

#include "platform/error_text.h"
#include "platform/fd_io.h"
#include "platform/paths.h"
#include "platform/read_only_file.h"
#include "platform/replace_file.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

namespace sorvane {
namespace {

// Far beyond any file of presets written by hand; a larger one is no such file.
constexpr size_t kLargestFile = 1 << 20;

std::string FolderOf(const std::string& path) {
    return path.substr(0, path.rfind('/'));
}

} // namespace

std::string PresetsFilePath() {
    const std::string base = XdgBaseFolder("XDG_CONFIG_HOME", "/.config");
    return base.empty() ? std::string() : base + "/sorvane/presets.txt";
}

// A missing file is an ordinary start: the book is empty, problem_ stays empty and a later Save
// creates the file. Anything else that stops the reading fills problem_, which from then on makes
// Write refuse.
PresetBook PresetBook::Load(const std::string& path) {
    PresetBook book;
    book.path_ = path;
    if (path.empty()) {
        book.problem_ = "No home folder is known to keep presets in";
        return book;
    }
    struct stat status {};
    // Only ENOENT counts as no file yet. Any other stat failure goes on to the read below, so that
    // a file which is there but out of reach is reported and not taken for an empty one.
    if (stat(path.c_str(), &status) != 0 && errno == ENOENT)
        return book;
    const std::optional<ReadOnlyFile> file = ReadOnlyFile::Open(path);
    const std::optional<std::string> text =
        file ? ReadAll(file->Descriptor(), kLargestFile) : std::nullopt;
    std::string problem;
    if (text)
        book.own_ = ParsePresets(*text, problem);
    else
        problem = "it cannot be read as a file of presets";
    if (!problem.empty())
        book.problem_ = "The presets file " + path + " is not used, " + problem +
                        "; it is left as it is until it is mended";
    return book;
}

std::vector<ConvertPreset> PresetBook::All() const {
    std::vector<ConvertPreset> all;
    for (const ConvertPreset& shipped : ShippedPresets()) {
        const ConvertPreset* own = Find(shipped.name);
        // Find looks through own_ first, so where IsOwn holds, own points at the user's preset. It
        // takes the shipped one's place in the list and not a place at the end.
        all.push_back(IsOwn(shipped.name) ? *own : shipped);
    }
    for (const ConvertPreset& own : own_) {
        // Leaves out the presets already placed above. Of two own presets with one name the first
        // stays, the same one that Find returns.
        if (std::none_of(all.begin(), all.end(),
                         [&](const ConvertPreset& listed) { return listed.name == own.name; }))
            all.push_back(own);
    }
    return all;
}

// The pointer leads into own_ or the shipped list. A Save or Delete that succeeds assigns own_
// anew, so a pointer got before it must not be used after.
const ConvertPreset* PresetBook::Find(std::string_view name) const {
    for (const std::vector<ConvertPreset>* presets : {&own_, &ShippedPresets()}) {
        for (const ConvertPreset& preset : *presets) {
            if (preset.name == name)
                return &preset;
        }
    }
    return nullptr;
}

bool PresetBook::IsOwn(std::string_view name) const {
    return std::any_of(own_.begin(), own_.end(),
                       [&](const ConvertPreset& preset) { return preset.name == name; });
}

bool PresetBook::Save(const ConvertPreset& preset, std::string& problem) {
    if (!IsPresetName(preset.name)) {
        problem = "A preset needs a name, without blanks at its ends";
        return false;
    }
    // The change is made to a copy, so a failed write leaves own_ matching the file.
    std::vector<ConvertPreset> own = own_;
    const auto same = std::find_if(own.begin(), own.end(), [&](const ConvertPreset& kept) {
        return kept.name == preset.name;
    });
    const ConvertPreset kept{preset.name, PresetValuesOf(preset.values)};
    if (same != own.end())
        *same = kept;
    else
        own.push_back(kept);
    return Write(own, problem);
}

bool PresetBook::Delete(std::string_view name, std::string& problem) {
    std::vector<ConvertPreset> own = own_;
    std::erase_if(own, [&](const ConvertPreset& kept) { return kept.name == name; });
    // An unchanged size means that nothing matched, as with the name of a shipped preset. Deleting
    // an own preset that replaced a shipped one brings the shipped one back in All and Find.
    if (own.size() == own_.size()) {
        problem = "No preset of yours is named \"" + std::string(name) + "\"";
        return false;
    }
    return Write(own, problem);
}

bool PresetBook::Write(const std::vector<ConvertPreset>& own, std::string& problem) {
    if (!problem_.empty()) {
        problem = problem_;
        return false;
    }
    // The folder comes first, as it may not exist before the first save. ErrorText reads errno
    // from whichever of the two steps failed, so no other call may come between.
    if (!MakeFolders(FolderOf(path_)) || !ReplaceFile(path_, PresetsText(own))) {
        problem = "The presets file " + path_ + " could not be written: " + ErrorText(errno);
        return false;
    }
    own_ = own;
    return true;
}

} // namespace sorvane
