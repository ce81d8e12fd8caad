// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/settings.h"

#include <string>

namespace sorvane {

// Reads config.dat at path; a missing or unreadable file leaves every field at its default.
Settings LoadSettings(const std::string& path);

// Writes the whole record to path, replacing the old file only once the new one is complete.
// False when it could not be written; the old file is then untouched.
bool SaveSettings(const std::string& path, const Settings& settings);

// The value token of one key in the file at path, or defaultText.
std::string LookupSetting(const std::string& path, const std::string& key,
                          const std::string& defaultText);

// The exact text SaveSettings writes.
std::string SettingsFileText(const Settings& settings);

} // namespace sorvane
