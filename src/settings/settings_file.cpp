// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_file.h"

#include "platform/replace_file.h"
#include "settings/settings_codec.h"
#include "settings/settings_fields.h"

#include <fstream>
#include <sstream>

namespace sorvane {
namespace {

// Reads config.dat into a Settings and writes one back, both by walking the rows of SettingFields.
// Loading cuts the file into tokens once and looks up each row's key among them; a file that does
// not open gives no tokens, so the rows fall back to their defaults. Saving builds the whole text
// in memory before ReplaceFile gets it.
std::vector<std::string> FileTokens(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return {};
    std::ostringstream contents;
    contents << file.rdbuf();
    return SettingTokens(contents.str());
}

} // namespace

Settings LoadSettings(const std::string& path) {
    const std::vector<std::string> tokens = FileTokens(path);
    Settings settings;
    for (const SettingField& field : SettingFields()) {
        // Asks for the key and not for its value: a Download_Folder saved empty stays empty, and
        // only a file without that key takes the value of All_Folder.
        const bool standIn = field.missingFrom != nullptr && !HasKey(tokens, field.key);
        const std::string value =
            LookupToken(tokens, standIn ? field.missingFrom : field.key, field.defaultText);
        if (std::string* text = FieldText(settings, field))
            *text = DecodeSettingText(value);
        else
            settings.*field.number = LeadingInteger(value);
    }
    return settings;
}

std::string LookupSetting(const std::string& path, const std::string& key,
                          const std::string& defaultText) {
    // The token comes back as it stands in the file, not decoded: an empty text reads ":+:".
    return LookupToken(FileTokens(path), key, defaultText);
}

std::string SettingsFileText(const Settings& settings) {
    std::string text = "1.06\r\n\r\n";
    for (const SettingField& field : SettingFields()) {
        text += field.key;
        text += field.separator;
        // Encoding comes last, after keptForm, so that even a text it leaves empty becomes a
        // token. With nothing written there, loading would take the next key for the value.
        if (const std::string* value = FieldText(settings, field))
            text += EncodeSettingText(field.keptForm != nullptr ? field.keptForm(*value) : *value);
        else
            text += std::to_string(settings.*field.number);
        text += "\r\n";
    }
    return text;
}

bool SaveSettings(const std::string& path, const Settings& settings) {
    return ReplaceFile(path, SettingsFileText(settings));
}

} // namespace sorvane
