// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/setting_controls.h"

#include "ui/controls.h"

namespace sorvane::ui {
namespace {

// Builds one static table that pairs control ids with members of Settings. The entries hold
// pointers to members, so the table needs no Settings object, and one table serves both for
// reading a setting and for writing it. Two constexpr helpers make the entries, one for string
// members and one for int members, and each leaves the other pointer null. Whoever walks the table
// must therefore look at the form first: text is set for Text, number for the other forms.
constexpr SettingControl Text(int id, std::string Settings::*field) {
    return {id, SettingForm::Text, field, nullptr};
}

// The form must not be Text, which would promise a string while the text pointer is null.
constexpr SettingControl Value(int id, SettingForm form, int Settings::*field) {
    return {id, form, nullptr, field};
}

using F = SettingForm;
using S = Settings;

} // namespace

std::span<const SettingControl> SettingControls() {
    // Static, because the span returned only points at the array and must outlive this call.
    static const SettingControl controls[] = {
        Text(kFilter, &S::All_Filter),
        Text(kFindText, &S::Rename_Find),
        Text(kReplaceText, &S::Rename_Replace),
        Text(kNumberPattern, &S::Rename_Format),
        Text(kAddress, &S::Download_URL),
        Value(kSortKeyList, F::ListIndex, &S::Rename_Incremental),
        Value(kDimensionList, F::ListIndex, &S::Convert_Dimensions),
        Value(kWidth, F::Number, &S::Convert_Width),
        Value(kHeight, F::Number, &S::Convert_Height),
        Value(kCompression, F::Number, &S::Convert_Compression),
        Value(kDpi, F::Number, &S::Convert_DPI),
        Value(kSubfolders, F::Check, &S::All_Subfolders),
        Value(kLowerCase, F::Check, &S::Rename_Lower_Case),
        Value(kUpperCase, F::Check, &S::Rename_Upper_Case),
        Value(kFindReplace, F::Check, &S::Rename_Find_Replace),
        Value(kRegex, F::Check, &S::Rename_Regex),
        Value(kIncremental, F::Check, &S::Rename_Incremental_x),
        Value(kWidthBox, F::Check, &S::Convert_Width_x),
        Value(kHeightBox, F::Check, &S::Convert_Height_x),
        Value(kCompressionBox, F::Check, &S::Convert_Compression_x),
        Value(kDpiBox, F::Check, &S::Convert_DPI_x),
        Value(kSizeCheck, F::Check, &S::Convert_SizeCheck),
        Value(kRecurseLinks, F::Check, &S::Download_Recurse),
        Value(kOverwrite, F::Check, &S::Download_Overwrite),
        Value(kCompareBox, F::Check, &S::Window_Before_After),
    };
    return controls;
}

} // namespace sorvane::ui
