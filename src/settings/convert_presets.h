// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/settings.h"
#include "settings/settings_fields.h"

#include <string>
#include <string_view>
#include <vector>

namespace sorvane {

// A named set of Convert options: the Convert fields of config.dat but the output folder,
// which says where the images go rather than what is done to them. A field added to the
// table later joins presets by its key alone.
struct ConvertPreset {
    std::string name;
    Settings values; // only the preset fields count; the rest stay at their defaults

    bool operator==(const ConvertPreset&) const = default;
};

bool IsPresetField(const SettingField& field);

// The preset fields of from, over defaults everywhere else.
Settings PresetValuesOf(const Settings& from);

// Sets the preset fields of target to the preset's; every other field is left as it is.
void ApplyPreset(const ConvertPreset& preset, Settings& target);

// Whether a name can head a preset in the file: not empty, without blanks at either end, and
// without control characters.
bool IsPresetName(std::string_view name);

// The presets file: "#" comment lines, blank lines, "[name]" to start a preset and
// "Key=value" lines below it, one per field that differs from its default.
std::string PresetsText(const std::vector<ConvertPreset>& presets);

// Every preset of the text in its order; on a line that is none of the above, a key that is no
// preset field, a number field whose value is no whole number or a name given twice, nothing
// and the problem ("line 7: ...").
std::vector<ConvertPreset> ParsePresets(std::string_view text, std::string& problem);

// The presets that come with the program, which a preset of the user's by the same name hides.
const std::vector<ConvertPreset>& ShippedPresets();

} // namespace sorvane
