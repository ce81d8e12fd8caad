// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/settings.h"

#include <span>
#include <string>

namespace sorvane {

// One row per key of config.dat, in the order in which the file lists them.
struct SettingField {
    const char* key;
    const char* separator;   // the tabs between key and value in the file
    const char* defaultText; // what a lookup yields when the key is missing
    std::string Settings::*text = nullptr;
    int Settings::*number = nullptr;
};

std::span<const SettingField> SettingFields();

} // namespace sorvane
