// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls.h"

namespace sorvane::ui {

using K = ControlKind;

std::span<const ControlDefinition> ControlDefinitions() {
    static const ControlDefinition specs[] = {
        {kModeList, K::ComboBox, "", 5, 7, 70, 13},
        {kFolderLabel, K::Label, "&Look in", 81, 9, 25, 8},
        {kFolder, K::FolderBox, "", 109, 7, 240, 13},
        {kBrowse, K::Button, "&Browse", 356, 7, 40, 12},
        {kAction, K::DefaultButton, "&Find", 400, 7, 40, 12},
        {kLowerCase, K::CheckBox, "Lo&wer case", 8, 28, 49, 10},
        {kFindReplace, K::CheckBox, "Find and re&place", 74, 28, 65, 10},
        {kFindText, K::Edit, "", 142, 27, 60, 13},
        {kWithLabel, K::Label, "w&ith", 205, 29, 13, 8},
        {kReplaceText, K::Edit, "", 221, 27, 60, 13},
        {kWidthBox, K::CheckBox, "&Width", 8, 60, 31, 10},
        {kWidth, K::NumberEdit, "", 42, 59, 22, 13},
        {kHeightBox, K::CheckBox, "&Height", 79, 60, 33, 10},
        {kHeight, K::NumberEdit, "", 115, 59, 22, 13},
        {kCompressionBox, K::CheckBox, "Com&pression", 152, 60, 53, 10},
        {kCompression, K::NumberEdit, "", 207, 59, 18, 13},
        {kDpiBox, K::CheckBox, "&DPI", 240, 60, 25, 10},
        {kDpi, K::NumberEdit, "", 268, 59, 18, 13},
        {kUrlLabel, K::Label, "&URL", 8, 95, 15, 8},
        {kAddress, K::Edit, "", 26, 93, 275, 13},
        {kFilterLabel, K::Label, "Fil&ter", 313, 29, 15, 8},
        {kFilter, K::Edit, "", 331, 27, 105, 13},
        {kUpperCase, K::CheckBox, "&Upper case", 8, 44, 49, 10},
        {kIncremental, K::CheckBox, "Increme&ntally sort by", 74, 44, 76, 10},
        {kSortKeyList, K::ComboBox, "", 152, 43, 50, 13},
        {kFormattedAsLabel, K::Label, "formatted &as", 205, 45, 39, 8},
        {kNumberPattern, K::Edit, "", 247, 43, 60, 13},
        {kDimensionList, K::ComboBox, "", 27, 75, 80, 13},
        {kSizeCheck, K::CheckBox, "S&kip if new image size is within 1KB of original or larger",
         152, 76, 183, 10},
        {kOptions, K::Button, "&Options...", 391, 75, 45, 12},
        {kRegex, K::CheckBox, "Re&gex", 313, 44, 30, 10},
        {kRenameOptions, K::Button, "&Options...", 391, 43, 45, 12},
        {kResultList, K::List, "", 5, 132, 435, 115},
        {kStatusLine, K::Label, ".", 7, 250, 170, 8},
        {kMoreInfo, K::Button, "&More info", 227, 248, 40, 12},
        {kTestRun, K::CheckBox, "T&est run", 315, 249, 39, 10},
        {kSubfolders, K::CheckBox, "Include &Subfolders", 366, 249, 71, 10},
        {kRecurseLinks, K::CheckBox, "Recurse &links", 30, 112, 55, 10},
        {kOverwrite, K::CheckBox, "Over&write existing files", 96, 112, 81, 10},
        {kDownloadOptions, K::Button, "Download &options...", 221, 112, 80, 12},
    };
    return specs;
}

std::span<const ControlMove> ControlMoves() {
    static const ControlMove moves[] = {
        {kDimensionList, 70, 91},   {kHeightBox, 46, 62},   {kWidthBox, 46, 62},
        {kCompressionBox, 46, 62},  {kDpiBox, 46, 62},      {kSizeCheck, 72, 88},
        {kRecurseLinks, 74, 90},    {kOverwrite, 74, 90},   {kWidth, 44, 65},
        {kHeight, 44, 65},          {kCompression, 44, 65}, {kDpi, 44, 65},
        {kAddress, 44, 65},         {kUrlLabel, 47, 67},    {kOptions, 70, 89},
        {kDownloadOptions, 72, 91},
    };
    return moves;
}

std::span<const ModeVisibility> ModeVisibilities() {
    constexpr bool o = true, _ = false;
    static const ModeVisibility table[] = {
        {kSubfolders, {o, o, o, _}},    {kTestRun, {_, o, o, _}},
        {kLowerCase, {_, o, _, _}},     {kUpperCase, {_, o, _, _}},
        {kFindReplace, {_, o, _, _}},   {kIncremental, {_, o, _, _}},
        {kSortKeyList, {_, o, _, _}},   {kFindText, {_, o, _, _}},
        {kReplaceText, {_, o, _, _}},   {kWithLabel, {_, o, _, _}},
        {kNumberPattern, {_, o, _, _}}, {kFormattedAsLabel, {_, o, _, _}},
        {kDimensionList, {_, _, o, _}}, {kHeightBox, {_, _, o, _}},
        {kWidthBox, {_, _, o, _}},      {kCompressionBox, {_, _, o, _}},
        {kDpiBox, {_, _, o, _}},        {kSizeCheck, {_, _, o, _}},
        {kWidth, {_, _, o, _}},         {kHeight, {_, _, o, _}},
        {kCompression, {_, _, o, _}},   {kDpi, {_, _, o, _}},
        {kRecurseLinks, {_, _, _, o}},  {kOverwrite, {_, _, _, o}},
        {kAddress, {_, _, _, o}},       {kUrlLabel, {_, _, _, o}},
        {kFilter, {o, o, o, o}},        {kFilterLabel, {o, o, o, o}},
        {kOptions, {_, _, o, _}},       {kRegex, {_, o, _, _}},
        {kRenameOptions, {_, o, _, _}}, {kDownloadOptions, {_, _, _, o}},
    };
    return table;
}

std::span<const ToolTip> ToolTips() {
    static const ToolTip tips[] = {
        {kDimensionList, "Max (maintains aspect ratio) / Exact (matches without regard)"},
        {kFolder, "Location of folder"},
        {kFilter, "Example: \"jpg mpg txt\""},
        {kFindText, "Text to replace"},
        {kReplaceText, "Text to substitute in"},
        {kNumberPattern, "Possible formats: \"abc<0>\", \"abc<0>xyz\", \"<0>xyz\""},
        {kWidth, "Pixel width of image"},
        {kHeight, "Pixel height of image"},
        {kCompression, "Percentage of image compression (Default is 15%)"},
        {kDpi, "Dots per inch resolution (Default is 300 DPI)"},
        {kAddress, "Format: \"url:/abc<begin..end>xyz.ext\""},
        {kLowerCase, "Converts all characters to lower case"},
        {kUpperCase, "Converts all characters to upper case"},
        {kWidthBox, "Pixel width of image"},
        {kHeightBox, "Pixel height of image"},
        {kCompressionBox, "Percentage of image compression (Default is 15%)"},
        {kDpiBox, "Dots per inch resolution (Default is 300 DPI)"},
        {kSizeCheck, "Use to avoid chance of reducing quality"},
        {kRecurseLinks, "Search any downloaded files for additional links"},
        {kOverwrite, "Overwrite if existing file is smaller than downloaded file"},
        {kOptions, "Output folder, format and metadata"},
        {kRegex, "Find a regular expression; use $1, $2... for its groups in the new text"},
        {kRenameOptions, "Letter case of the text to find, hidden files, numbering per folder"},
        {kDownloadOptions, "Tries, parallel transfers, how far links are followed, and what "
                           "the requests send"},
    };
    return tips;
}

std::vector<const char*> CaptionsOf(const ControlDefinition& definition) {
    std::vector<const char*> captions{definition.label};
    for (const JobMode mode : kJobModes) {
        if (definition.id == kFolderLabel)
            captions.push_back(ModeLayoutFor(mode).folderLabel);
        if (definition.id == kAction)
            captions.push_back(ModeLayoutFor(mode).caption);
    }
    if (definition.id == kAction)
        captions.push_back(kStopCaption);
    return captions;
}

PixelRect BasePlace(int id, JobMode mode) {
    if (id == kResultList) {
        const ModeLayout& layout = ModeLayoutFor(mode);
        return {layout.listX, layout.listY, layout.listWidth, layout.listHeight};
    }
    PixelRect place{};
    for (const ControlDefinition& definition : ControlDefinitions()) {
        if (definition.id == id)
            place = {PixelsX(definition.x), PixelsY(definition.y), PixelsX(definition.width),
                     PixelsY(definition.height)};
    }
    for (const ControlMove& move : ControlMoves()) {
        if (move.id == id)
            place = {place.x, move.top, place.width, move.bottom - move.top};
    }
    return place;
}

std::span<const Anchor> AnchorsIn(JobMode mode) {
    // The long text boxes take the extra width; what stands right of them moves with the
    // right edge, the list takes the extra height and the bottom row keeps to the bottom.
    // Download's URL box shares its row with the filter, so the two share the extra width;
    // its options button keeps to the URL box's right edge.
    static const Anchor common[] = {
        {kFolder, 0, 1, 0, 0},   {kBrowse, 1, 0, 0, 0},        {kAction, 1, 0, 0, 0},
        {kFilter, 0, 1, 0, 0},   {kResultList, 0, 1, 0, 1},    {kStatusLine, 0, 1, 1, 0},
        {kMoreInfo, 1, 0, 1, 0}, {kTestRun, 1, 0, 1, 0},       {kSubfolders, 1, 0, 1, 0},
        {kOptions, 1, 0, 0, 0},  {kRenameOptions, 1, 0, 0, 0},
    };
    static const Anchor download[] = {
        {kFolder, 0, 1, 0, 0},        {kBrowse, 1, 0, 0, 0},
        {kAction, 1, 0, 0, 0},        {kAddress, 0, 0.5, 0, 0},
        {kFilterLabel, 0.5, 0, 0, 0}, {kFilter, 0.5, 0.5, 0, 0},
        {kResultList, 0, 1, 0, 1},    {kStatusLine, 0, 1, 1, 0},
        {kMoreInfo, 1, 0, 1, 0},      {kDownloadOptions, 0.5, 0, 0, 0},
    };
    if (mode == JobMode::Download)
        return download;
    return common;
}

std::span<const int> TabOrder() {
    // Hidden controls are passed over, so one chain serves every mode: the rows of Rename,
    // Convert and Download interleave where they share the filter at the right.
    static const int order[] = {
        kModeList,       kFolder,      kBrowse,      kAction,        kLowerCase, kFindReplace,
        kFindText,       kReplaceText, kWidthBox,    kWidth,         kHeightBox, kHeight,
        kCompressionBox, kCompression, kDpiBox,      kDpi,           kAddress,   kFilter,
        kUpperCase,      kIncremental, kSortKeyList, kNumberPattern, kRegex,     kRenameOptions,
        kDimensionList,  kSizeCheck,   kOptions,     kRecurseLinks,  kOverwrite, kDownloadOptions,
        kResultList,     kMoreInfo,    kTestRun,     kSubfolders,
    };
    return order;
}

std::span<const AccessibleName> AccessibleNames() {
    static const AccessibleName names[] = {
        {kModeList, "Mode"},
        {kSortKeyList, "Sort by"},
        {kResultList, "Results"},
        {kStatusLine, "Status"},
    };
    return names;
}

std::span<const LabelBuddy> LabelBuddies() {
    static const LabelBuddy buddies[] = {
        {kFolderLabel, kFolder},    {kFilterLabel, kFilter},
        {kWithLabel, kReplaceText}, {kFormattedAsLabel, kNumberPattern},
        {kUrlLabel, kAddress},
    };
    return buddies;
}

const ModeLayout& ModeLayoutFor(JobMode mode) {
    static const ModeLayout layouts[] = {
        {"&Find", "&Look in", 6, 72, 653, 330},
        {"&Rename", "&Look in", 6, 98, 653, 304},
        {"&Convert", "&Look in", 6, 98, 653, 304},
        {"&Download", "&Save to", 6, 98, 653, 304},
    };
    return layouts[static_cast<int>(mode)];
}

} // namespace sorvane::ui
