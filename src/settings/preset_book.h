// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/convert_presets.h"

#include <string>
#include <string_view>
#include <vector>

namespace sorvane {

// presets.txt in the user's configuration folder ($XDG_CONFIG_HOME/sorvane, else
// ~/.config/sorvane); empty when no home folder is known.
std::string PresetsFilePath();

// The presets the user can choose: the shipped ones and those of the presets file, which
// replace shipped ones of the same name. A file that cannot be read whole is never written
// over: its presets stay out of the list, problem says why, and saving or deleting refuses.
class PresetBook {
public:
    static PresetBook Load(const std::string& path);

    // Shipped presets first, in their order, then the user's in the file's.
    std::vector<ConvertPreset> All() const;
    const ConvertPreset* Find(std::string_view name) const;
    // Whether name is one of the user's (which Delete can remove).
    bool IsOwn(std::string_view name) const;
    const std::string& Problem() const { return problem_; }
    const std::string& Path() const { return path_; }

    // Adds the preset, or replaces the user's one by that name, and writes the file in one
    // step; false, with the reason in problem, when nothing was written.
    bool Save(const ConvertPreset& preset, std::string& problem);
    bool Delete(std::string_view name, std::string& problem);

private:
    bool Write(const std::vector<ConvertPreset>& own, std::string& problem);

    std::string path_;
    std::vector<ConvertPreset> own_;
    std::string problem_;
};

} // namespace sorvane
