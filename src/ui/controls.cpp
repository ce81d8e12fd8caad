// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls.h"

namespace sorvane::ui {

using K = ControlKind;

// Describes the main window as fixed tables keyed by ControlId: what stands where, which mode
// shows it, and its tooltip, tab position, spoken name and label. The tables are function-local
// statics, so the spans and references returned stay valid while the program runs normally. The
// tables are separate, so a new control may need an entry in several of them. The texts that
// change with the mode come from ModeLayoutFor, and CaptionsOf joins them to a control's own
// caption.
std::span<const ControlDefinition> ControlDefinitions() {
    using R = WindowRow;
    // Names for the two trailing fields, so that a row reads without counting. A control pushed
    // right has to spell out its grow value first, hence "0, right".
    constexpr int grows = 1;
    constexpr bool right = true;
    // Only the order among entries of the same row counts as reading order; a row's entries need
    // not stand together, as kRecurseLinks after the Bottom controls shows. Rows are shared
    // between modes: OptionsWide1 holds Rename's find and replace, Convert's width and height and
    // Download's URL. Mnemonics may therefore repeat across modes but are distinct within each: W
    // is "Lo&wer case" in Rename, "&Width" in Convert and "Over&write" in Download. Check a new
    // letter against the other controls of each mode that shows it, the folder label and action
    // button included.
    static const ControlDefinition specs[] = {
        {kModeList, K::ComboBox, "", R::Top},
        {kFolderLabel, K::Label, "&Look in", R::Top},
        {kFolder, K::FolderBox, "", R::Top, grows},
        {kBrowse, K::Button, "&Browse", R::Top},
        {kAction, K::DefaultButton, "&Find", R::Top},
        {kLowerCase, K::CheckBox, "Lo&wer case", R::OptionsWide1},
        {kFindReplace, K::CheckBox, "Find and re&place", R::OptionsWide1},
        {kFindText, K::Edit, "", R::OptionsWide1, grows},
        {kWithLabel, K::Label, "w&ith", R::OptionsWide1},
        {kReplaceText, K::Edit, "", R::OptionsWide1, grows},
        {kWidthBox, K::CheckBox, "&Width", R::OptionsWide1},
        {kWidth, K::NumberEdit, "", R::OptionsWide1},
        {kHeightBox, K::CheckBox, "&Height", R::OptionsWide1},
        {kHeight, K::NumberEdit, "", R::OptionsWide1},
        {kCompressionBox, K::CheckBox, "Com&pression", R::OptionsWide1},
        {kCompression, K::NumberEdit, "", R::OptionsWide1},
        {kDpiBox, K::CheckBox, "&DPI", R::OptionsWide1},
        {kDpi, K::NumberEdit, "", R::OptionsWide1},
        {kUrlLabel, K::Label, "&URL", R::OptionsWide1},
        {kAddress, K::Edit, "", R::OptionsWide1, grows},
        {kFilterLabel, K::Label, "Fil&ter", R::OptionsNarrow1},
        {kFilter, K::Edit, "", R::OptionsNarrow1, grows},
        {kUpperCase, K::CheckBox, "&Upper case", R::OptionsWide2},
        {kIncremental, K::CheckBox, "Increme&ntally sort by", R::OptionsWide2},
        {kSortKeyList, K::ComboBox, "", R::OptionsWide2},
        {kFormattedAsLabel, K::Label, "formatted &as", R::OptionsWide2},
        {kNumberPattern, K::Edit, "", R::OptionsWide2, grows},
        {kDimensionList, K::ComboBox, "", R::OptionsWide2},
        {kSizeCheck, K::CheckBox, "S&kip if new image size is within 1KB of original or larger",
         R::OptionsWide2},
        {kOptions, K::Button, "&Options...", R::OptionsNarrow2, 0, right},
        {kRegex, K::CheckBox, "Re&gex", R::OptionsNarrow2},
        {kRenameOptions, K::Button, "&Options...", R::OptionsNarrow2, 0, right},
        {kResultList, K::List, "", R::List, grows},
        {kComparePane, K::ComparePane, "", R::List},
        {kStatusLine, K::Label, ".", R::Bottom, grows},
        {kProgress, K::ProgressBar, "", R::Bottom},
        {kMoreInfo, K::Button, "&More info", R::Bottom},
        {kTestRun, K::CheckBox, "T&est run", R::Bottom},
        {kCompareBox, K::CheckBox, "Before and &after", R::Bottom},
        {kSubfolders, K::CheckBox, "Include &Subfolders", R::Bottom},
        {kRecurseLinks, K::CheckBox, "Recurse &links", R::OptionsWide2},
        {kOverwrite, K::CheckBox, "Over&write existing files", R::OptionsWide2},
        {kDownloadOptions, K::Button, "Download &options...", R::OptionsWide2, 0, right},
        {kFindOptions, K::Button, "Find &options...", R::OptionsNarrow1},
    };
    return specs;
}

// Each control of the four option rows has an entry here, even the filter and its label, which
// every mode shows. The flags follow the order Find, Rename, Convert, Download: kTestRun with {_,
// o, o, _} appears in Rename and Convert only. A control that belongs to a check box or label,
// such as kWidth to kWidthBox, needs the same flags, or one would appear without the other.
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
        {kFindOptions, {o, _, _, _}},   {kComparePane, {_, _, o, _}},
        {kCompareBox, {_, _, o, _}},
    };
    return table;
}

// Width, height, compression and DPI each have the same text twice, for the check box and for its
// number box, so that both explain themselves. Change such a pair together.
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
        {kCompareBox, "Shows the selected image before and after beside the list"},
        {kFindOptions, "Extensions, name patterns, size, dates, types and excluded names; they "
                       "narrow the search of Rename and Convert too"},
    };
    return tips;
}

// The control's own caption comes first, and duplicates are kept. The action button yields six:
// "&Find" from its definition, then "&Find", "&Rename", "&Convert" and "&Download" from the modes,
// and "Stop". The folder label yields five, and other controls just one. The pointers refer to
// string literals, so the caller frees nothing.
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

// The length of the span tells how many columns there are: two for Rename, one for the others.
std::span<const int> NameColumnsIn(JobMode mode) {
    // Rename shows the old and the new name side by side; the other modes one name or path.
    static const int first[] = {0};
    static const int both[] = {0, 1};
    if (mode == JobMode::Rename)
        return both;
    return first;
}

// Labels, the status line, the progress bar and the compare pane are left out, as they take no
// typing. In Find the chain comes down to mode, folder, Browse, action, filter, Find options,
// results, More info and Subfolders. A new control that takes the focus needs a place here as well
// as its definition.
std::span<const int> TabOrder() {
    // Hidden controls are passed over, so one chain serves every mode: the rows of Rename,
    // Convert and Download interleave where they share the filter at the right.
    static const int order[] = {
        kModeList,       kFolder,      kBrowse,      kAction,        kLowerCase,  kFindReplace,
        kFindText,       kReplaceText, kWidthBox,    kWidth,         kHeightBox,  kHeight,
        kCompressionBox, kCompression, kDpiBox,      kDpi,           kAddress,    kFilter,
        kUpperCase,      kIncremental, kSortKeyList, kNumberPattern, kRegex,      kRenameOptions,
        kDimensionList,  kSizeCheck,   kOptions,     kRecurseLinks,  kOverwrite,  kDownloadOptions,
        kFindOptions,    kResultList,  kMoreInfo,    kTestRun,       kCompareBox, kSubfolders,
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

// The pairing holds in every mode although the folder label's text changes: Alt+L reaches the
// folder box under "&Look in", and Alt+S under "&Save to". Boxes that follow a check box, such as
// kWidth, have no entry, since the mnemonic there belongs to the check box.
std::span<const LabelBuddy> LabelBuddies() {
    static const LabelBuddy buddies[] = {
        {kFolderLabel, kFolder},    {kFilterLabel, kFilter},
        {kWithLabel, kReplaceText}, {kFormattedAsLabel, kNumberPattern},
        {kUrlLabel, kAddress},
    };
    return buddies;
}

// The mode's number is the index, so these rows must stay in the order of JobMode's values, and a
// new mode needs a row of its own. There is no range check: the mode must be one that has a row.
// The Find row repeats the captions that ControlDefinitions gives the action button and the folder
// label.
const ModeLayout& ModeLayoutFor(JobMode mode) {
    static const ModeLayout layouts[] = {
        {"&Find", "&Look in"},
        {"&Rename", "&Look in"},
        {"&Convert", "&Look in"},
        {"&Download", "&Save to"},
    };
    return layouts[static_cast<int>(mode)];
}

} // namespace sorvane::ui
