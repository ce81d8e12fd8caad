// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/job_mode.h"

#include <span>
#include <vector>

namespace sorvane::ui {

constexpr JobMode kJobModes[] = {JobMode::Find, JobMode::Rename, JobMode::Convert,
                                 JobMode::Download};

// The window's controls by number, as the layout, the tooltips, the settings and the handlers
// refer to them.
enum ControlId {
    kBrowse = 1000,
    kAction = 1001,
    kMoreInfo = 1003,
    kModeList = 1005,
    kSortKeyList = 1006,
    kDimensionList = 1007,
    kFolder = 1010,
    kFilter = 1011,
    kFindText = 1012,
    kReplaceText = 1013,
    kNumberPattern = 1014,
    kWidth = 1015,
    kHeight = 1016,
    kCompression = 1017,
    kDpi = 1018,
    kAddress = 1019,
    kResultList = 1026,
    kFolderLabel = 1030,
    kWithLabel = 1031,
    kFilterLabel = 1032,
    kFormattedAsLabel = 1033,
    kUrlLabel = 1034,
    kTestRun = 1040,
    kLowerCase = 1041,
    kUpperCase = 1042,
    kFindReplace = 1043,
    kSubfolders = 1044,
    kIncremental = 1045,
    kHeightBox = 1046,
    kWidthBox = 1047,
    kCompressionBox = 1048,
    kDpiBox = 1049,
    kStatusLine = 1050,
    kSizeCheck = 1051,
    kRecurseLinks = 1052,
    kOverwrite = 1053,
    kOptions = 1054, // Convert's options dialog
    kRegex = 1055,
    kRenameOptions = 1056,   // Rename's options dialog
    kDownloadOptions = 1057, // Download's options dialog
    kProgress = 1058,        // beside the status line while a job of known length runs
    kFindOptions = 1059,     // Find's filters dialog
    kComparePane = 1060,     // Convert's row before and after, beside the list
    kCompareBox = 1061,      // shows or hides that pane
};

enum class ControlKind {
    ComboBox,
    Label,
    Edit,
    NumberEdit,
    Button,
    DefaultButton,
    CheckBox,
    List,
    FolderBox, // an edit box with a list of the last folders
    ProgressBar,
    ComparePane,
};

// The band of the window a control stands in, from the top. The option rows have a wide part
// (the mode's own controls) and a narrow part at the right (the filter, and under it what
// belongs to the row's end).
enum class WindowRow {
    Top,
    OptionsWide1,
    OptionsWide2,
    OptionsNarrow1,
    OptionsNarrow2,
    List,
    Bottom,
};

// A control as the window defines it: where it stands, in reading order within its row, and
// how it takes a share of extra width (0: none; the boxes that hold names and text grow).
// A control pushed right keeps to the right end of its row. A caption's "&" marks its
// mnemonic (Alt and the letter).
struct ControlDefinition {
    int id;
    ControlKind kind;
    const char* label;
    WindowRow row;
    int grow = 0;
    bool pushRight = false;
};

std::span<const ControlDefinition> ControlDefinitions();

// Controls whose visibility depends on the mode, with the modes that show them.
struct ModeVisibility {
    int id;
    bool shown[4]; // Find, Rename, Convert, Download
};

std::span<const ModeVisibility> ModeVisibilities();

struct ToolTip {
    int id;
    const char* text;
};

std::span<const ToolTip> ToolTips();

// The action button's caption while a job runs.
constexpr const char* kStopCaption = "Stop";

// Per mode: the action button's caption and the folder label.
struct ModeLayout {
    const char* caption;
    const char* folderLabel;
};

const ModeLayout& ModeLayoutFor(JobMode mode);

// The captions a control shows in any mode: its own, and for the folder label and the action
// button those that the modes and a running job give it.
std::vector<const char*> CaptionsOf(const ControlDefinition& definition);

// The visible list columns that hold names and take the room of a wider list.
std::span<const int> NameColumnsIn(JobMode mode);

// Every control that takes the keyboard focus, in reading order, row by row of each mode.
std::span<const int> TabOrder();

// The names a screen reader gives the controls that have neither a caption nor a label
// before them.
struct AccessibleName {
    int id;
    const char* name;
};

std::span<const AccessibleName> AccessibleNames();

// The label whose mnemonic takes the focus to a control without a caption of its own.
struct LabelBuddy {
    int label;
    int control;
};

std::span<const LabelBuddy> LabelBuddies();

} // namespace sorvane::ui
