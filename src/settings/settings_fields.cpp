// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_fields.h"

#include "download/address_without_password.h"

namespace sorvane {
namespace {

// Ties each key of config.dat to the member of Settings that holds its value, so that loading and
// saving can run over one table instead of naming each option. Text, Number and Listed build the
// usual rows, and rows with special needs are written out in full. SettingFields hands out the
// table, and FieldText turns a row and a Settings object into the string the row stands for. It
// gives nullptr for a number row, which tells the caller to go through the row's number member
// instead. A row therefore sets just one of text, number and list.
constexpr SettingField Text(const char* key, const char* separator, std::string Settings::*field) {
    return {key, separator, "", field, nullptr};
}

// The default is text because it takes the place of a missing token and is then parsed like one.
// Loading assigns it over the member's initial value, so it must equal the initializer in
// Settings: Download_Max_Depth has "-1" here and -1 there. If the two differed, a fresh Settings
// and one loaded from a missing file would not be the same.
constexpr SettingField Number(const char* key, const char* separator, const char* defaultText,
                              int Settings::*field) {
    return {key, separator, defaultText, nullptr, field};
}

// A pointer to member cannot name one element of an array, so the row holds the array and the
// place in it. The index counts from 0 while the keys count from 1: Recent_Folder_10 is index 9.
// It must stay below kRecentFolders, as FieldText does not check it.
constexpr SettingField Listed(const char* key, size_t index) {
    return {key, "\t\t", "", nullptr, nullptr, &Settings::Recent_Folder, index};
}

// The order here is the order of the lines in the written file; loading goes by key, so a new row
// may stand anywhere without upsetting older files. A member of Settings without a row is neither
// saved nor loaded. Keys must differ from one another, as a lookup stops at the first match, and
// must hold no blanks, or they would not be one token. The separator needs at least one tab, or
// key and value would run together. Download_URL passes through its keptForm on saving only, so
// the Settings in memory keep the address as typed.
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
    // A password typed in the address is used, never kept.
    {"Download_URL", "\t\t", "", &Settings::Download_URL, nullptr, nullptr, 0, nullptr,
     &AddressWithoutPassword},
    {"Download_Folder", "\t\t", "", &Settings::Download_Folder, nullptr, nullptr, 0, "All_Folder"},
    Number("Window_Left", "\t\t", "0", &Settings::Window_Left),
    Number("Window_Top", "\t\t", "0", &Settings::Window_Top),
    Number("Window_Width", "\t\t", "0", &Settings::Window_Width),
    Number("Window_Height", "\t\t", "0", &Settings::Window_Height),
    Number("Window_Maximized", "\t", "0", &Settings::Window_Maximized),
    Listed("Recent_Folder_1", 0),
    Listed("Recent_Folder_2", 1),
    Listed("Recent_Folder_3", 2),
    Listed("Recent_Folder_4", 3),
    Listed("Recent_Folder_5", 4),
    Listed("Recent_Folder_6", 5),
    Listed("Recent_Folder_7", 6),
    Listed("Recent_Folder_8", 7),
    Listed("Recent_Folder_9", 8),
    Listed("Recent_Folder_10", 9),
    Text("Convert_Output", "\t\t", &Settings::Convert_Output),
    Number("Convert_Format", "\t\t", "0", &Settings::Convert_Format),
    Number("Convert_Keep_Metadata", "\t", "0", &Settings::Convert_Keep_Metadata),
    Number("Convert_Strip_GPS", "\t", "0", &Settings::Convert_Strip_GPS),
    Number("Convert_Keep_Dates", "\t", "0", &Settings::Convert_Keep_Dates),
    Number("Convert_Replace_Original", "\t", "0", &Settings::Convert_Replace_Original),
    Number("Rename_Regex", "\t\t", "0", &Settings::Rename_Regex),
    Number("Rename_Ignore_Case", "\t", "0", &Settings::Rename_Ignore_Case),
    Number("Rename_Skip_Hidden", "\t", "1", &Settings::Rename_Skip_Hidden),
    Number("Rename_Number_Per_Folder", "\t", "0", &Settings::Rename_Number_Per_Folder),
    Number("Download_Retries", "\t", "3", &Settings::Download_Retries),
    Number("Download_Parallel", "\t", "4", &Settings::Download_Parallel),
    Number("Download_Same_Host", "\t", "1", &Settings::Download_Same_Host),
    Number("Download_Max_Depth", "\t", "-1", &Settings::Download_Max_Depth),
    Number("Download_No_Parent", "\t", "0", &Settings::Download_No_Parent),
    Number("Download_Ignore_Robots", "\t", "0", &Settings::Download_Ignore_Robots),
    Text("Download_Wait", "\t\t", &Settings::Download_Wait),
    Text("Download_Limit_Rate", "\t", &Settings::Download_Limit_Rate),
    Number("Download_Mirror", "\t\t", "0", &Settings::Download_Mirror),
    Text("Download_User_Agent", "\t", &Settings::Download_User_Agent),
    Text("Download_Headers", "\t", &Settings::Download_Headers),
    Text("Download_Referer", "\t", &Settings::Download_Referer),
    Text("Download_Cookies", "\t", &Settings::Download_Cookies),
    Number("Convert_Existing", "\t", "0", &Settings::Convert_Existing),
    Text("Convert_Crop", "\t\t", &Settings::Convert_Crop),
    Number("Convert_Crop_Focus", "\t", "0", &Settings::Convert_Crop_Focus),
    Number("Convert_Rotate", "\t\t", "0", &Settings::Convert_Rotate),
    Number("Convert_Flip", "\t\t", "0", &Settings::Convert_Flip),
    Number("Convert_Sharpen", "\t\t", "0", &Settings::Convert_Sharpen),
    Text("Convert_Background", "\t", &Settings::Convert_Background),
    Text("Find_Extensions", "\t\t", &Settings::Find_Extensions),
    Text("Find_Glob", "\t\t", &Settings::Find_Glob),
    Text("Find_Name_Regex", "\t\t", &Settings::Find_Name_Regex),
    Text("Find_Size", "\t\t", &Settings::Find_Size),
    Text("Find_Newer", "\t\t", &Settings::Find_Newer),
    Text("Find_Older", "\t\t", &Settings::Find_Older),
    Text("Find_Types", "\t\t", &Settings::Find_Types),
    Text("Find_Exclude", "\t\t", &Settings::Find_Exclude),
    Text("Download_Accept", "\t", &Settings::Download_Accept),
    Text("Download_Reject", "\t", &Settings::Download_Reject),
    Number("Download_Keep_Pages", "\t", "0", &Settings::Download_Keep_Pages),
    Number("Download_Follow_Pages", "\t", "0", &Settings::Download_Follow_Pages),
    Number("Rename_Word_Case", "\t", "0", &Settings::Rename_Word_Case),
    Number("Rename_Extension_Case", "\t", "0", &Settings::Rename_Extension_Case),
    Number("Rename_On_Clash", "\t", "0", &Settings::Rename_On_Clash),
    Number("Download_Content_Disposition", "\t", "0", &Settings::Download_Content_Disposition),
    Number("Download_Newer_Only", "\t", "0", &Settings::Download_Newer_Only),
    Number("Download_Remote_Time", "\t", "0", &Settings::Download_Remote_Time),
    Text("Download_Checksums", "\t", &Settings::Download_Checksums),
    Text("Convert_Watermark_Text", "\t", &Settings::Convert_Watermark_Text),
    Text("Convert_Watermark_Image", "\t", &Settings::Convert_Watermark_Image),
    Number("Convert_Watermark_Position", "\t", "8", &Settings::Convert_Watermark_Position),
    Number("Convert_Watermark_Opacity", "\t", "50", &Settings::Convert_Watermark_Opacity),
    Number("Convert_Watermark_Size", "\t", "20", &Settings::Convert_Watermark_Size),
    Text("Convert_Watermark_Font", "\t", &Settings::Convert_Watermark_Font),
    Text("Convert_Watermark_Color", "\t", &Settings::Convert_Watermark_Color),
    Number("Window_Before_After", "\t", "0", &Settings::Window_Before_After),
};

} // namespace

// The span points at the static table, so it stays valid after the return and copies nothing.
std::span<const SettingField> SettingFields() {
    return kFields;
}

// The pointer leads into settings itself, so a write through it changes the option, and it lasts
// no longer than that object. For the row of Recent_Folder_3 it is the address of
// Recent_Folder[2].
std::string* FieldText(Settings& settings, const SettingField& field) {
    if (field.text != nullptr)
        return &(settings.*field.text);
    if (field.list != nullptr)
        return &(settings.*field.list)[field.listIndex];
    return nullptr;
}

const std::string* FieldText(const Settings& settings, const SettingField& field) {
    // The cast picks the overload above; without it this call would choose this same function and
    // never end. The object may really be const, so the other overload must go on forming an
    // address only and write nothing. The result becomes a pointer to const again on return.
    return FieldText(const_cast<Settings&>(settings), field);
}

} // namespace sorvane
