// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_fields.h"

namespace sorvane {
namespace {

constexpr SettingField Text(const char* key, const char* separator, std::string Settings::*field) {
    return {key, separator, "", field, nullptr};
}

constexpr SettingField Number(const char* key, const char* separator, const char* defaultText,
                              int Settings::*field) {
    return {key, separator, defaultText, nullptr, field};
}

const SettingField kFields[] = {
    Text("All_Folder", "\t\t\t", &Settings::All_Folder),
    Text("All_Filter", "\t\t\t", &Settings::All_Filter),
    Number("All_Subfolders", "\t\t", "0", &Settings::All_Subfolders),
    Number("Rename_Lower_Case", "\t\t", "0", &Settings::Rename_Lower_Case),
    Number("Rename_Upper_Case", "\t\t", "0", &Settings::Rename_Upper_Case),
    Number("Rename_Find_Replace", "\t", "0", &Settings::Rename_Find_Replace),
    Text("Rename_Find", "\t\t\t", &Settings::Rename_Find),
    Text("Rename_Replace", "\t\t", &Settings::Rename_Replace),
    Number("Rename_Incremental", "\t", "0", &Settings::Rename_Incremental),
    Number("Rename_Incremental_x", "\t", "0", &Settings::Rename_Incremental_x),
    Text("Rename_Format", "\t\t", &Settings::Rename_Format),
    Number("Convert_Width_x", "\t\t", "0", &Settings::Convert_Width_x),
    Number("Convert_Width", "\t\t", "0", &Settings::Convert_Width),
    Number("Convert_Height_x", "\t\t", "0", &Settings::Convert_Height_x),
    Number("Convert_Height", "\t\t", "0", &Settings::Convert_Height),
    Number("Convert_Dimensions", "\t", "1", &Settings::Convert_Dimensions),
    Number("Convert_Compression_x", "\t", "15", &Settings::Convert_Compression_x),
    Number("Convert_Compression", "\t", "15", &Settings::Convert_Compression),
    Number("Convert_DPI_x", "\t\t", "300", &Settings::Convert_DPI_x),
    Number("Convert_DPI", "\t\t\t", "300", &Settings::Convert_DPI),
    Number("Convert_SizeCheck", "\t\t", "0", &Settings::Convert_SizeCheck),
    Number("Download_Recurse", "\t\t", "0", &Settings::Download_Recurse),
    Number("Download_Overwrite", "\t", "0", &Settings::Download_Overwrite),
    Text("Download_URL", "\t\t", &Settings::Download_URL),
};

} // namespace

std::span<const SettingField> SettingFields() {
    return kFields;
}

} // namespace sorvane
