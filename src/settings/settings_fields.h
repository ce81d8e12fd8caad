// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/settings.h"

#include <span>
#include <string>
#include <string_view>

namespace sorvane {

// One row per key of config.dat, in the order in which the file lists them.
struct SettingField {
    const char* key;
    const char* separator;   // the tabs between key and value in the file
    const char* defaultText; // what a lookup yields when the key is missing
    std::string Settings::*text = nullptr;
    int Settings::*number = nullptr;
    // An entry of a list of texts: the list and the entry's place in it.
    std::array<std::string, Settings::kRecentFolders> Settings::*list = nullptr;
    size_t listIndex = 0;
    // The key whose value stands in when this key is missing from the file.
    const char* missingFrom = nullptr;
    // What of a text the file keeps, when not the whole text.
    std::string (*keptForm)(std::string_view text) = nullptr;
};

// The text a text or list field names in settings; nullptr for a number field.
std::string* FieldText(Settings& settings, const SettingField& field);
const std::string* FieldText(const Settings& settings, const SettingField& field);

std::span<const SettingField> SettingFields();

} // namespace sorvane
