// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/column_sets.h"
#include "ui/changed_part_delegate.h"
#include "ui/controls.h"
#include "ui/main_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>

namespace sorvane::ui {

// Wires the main dialog's controls to their handlers and rebuilds the dialog when the mode list
// changes. The list's index is the job mode: SelectedMode reads it back for the other methods,
// while SwitchMode runs on an index change, whether the user or code made it. The rename boxes and
// the test run box use clicked, which Qt sends for the user's clicks but not for setChecked, so a
// handler can change other boxes without being called again.
void MainDialog::ConnectHandlers() {
    connect(static_cast<QComboBox*>(Control(kModeList)), &QComboBox::currentIndexChanged, this,
            &MainDialog::SwitchMode);
    connect(static_cast<QPushButton*>(Control(kAction)), &QPushButton::clicked, this,
            &MainDialog::OnAction);
    connect(static_cast<QPushButton*>(Control(kBrowse)), &QPushButton::clicked, this,
            &MainDialog::OnBrowse);
    connect(static_cast<QPushButton*>(Control(kMoreInfo)), &QPushButton::clicked, this,
            &MainDialog::OnMoreInfo);
    connect(static_cast<QPushButton*>(Control(kOptions)), &QPushButton::clicked, this,
            &MainDialog::OnConvertOptions);
    connect(static_cast<QPushButton*>(Control(kRenameOptions)), &QPushButton::clicked, this,
            &MainDialog::OnRenameOptions);
    connect(static_cast<QPushButton*>(Control(kDownloadOptions)), &QPushButton::clicked, this,
            &MainDialog::OnDownloadOptions);
    connect(static_cast<QPushButton*>(Control(kFindOptions)), &QPushButton::clicked, this,
            &MainDialog::OnFindOptions);
    // The id is captured by value, since the loop variable is gone by the time a click comes.
    for (const int id : {kLowerCase, kUpperCase, kFindReplace, kIncremental})
        connect(static_cast<QCheckBox*>(Control(id)), &QCheckBox::clicked, this,
                [this, id] { OnRenameBoxClicked(id); });
    connect(static_cast<QCheckBox*>(Control(kTestRun)), &QCheckBox::clicked, this,
            &MainDialog::OnTestRunClicked);
    connect(view_->header(), &QHeaderView::sectionClicked, this, &MainDialog::OnHeaderClicked);
    connect(view_, &QTreeView::doubleClicked, this, &MainDialog::OnDoubleClicked);
}

// A combo box with no entry chosen reports -1, which the clamp turns into 0, so the result can
// index the tables that hold one entry per mode.
JobMode MainDialog::SelectedMode() const {
    const int index = static_cast<QComboBox*>(Control(kModeList))->currentIndex();
    return static_cast<JobMode>(std::clamp(index, 0, 3));
}

// Puts the mode's own words back on the button, which OfferUndo sets to kStopCaption when it
// starts a run.
void MainDialog::SetActionCaption() {
    static_cast<QPushButton*>(Control(kAction))
        ->setText(QString::fromUtf8(ModeLayoutFor(SelectedMode()).caption));
}

void MainDialog::SwitchMode(int index) {
    refusal_.clear();
    lastPosted_.undo = UndoKind::None;
    list_.Clear();
    list_.InstallColumns({});
    // An index of -1, as from an emptied combo box, stops here and leaves the list with no rows
    // and no columns.
    if (index < 0 || index > 3)
        return;
    const auto mode = static_cast<JobMode>(index);
    const ModeLayout& layout = ModeLayoutFor(mode);
    list_.InstallColumns(ColumnSetFor(mode));
    // The model takes over the new columns before ApplyColumns, further down, reads their widths
    // from it.
    model_->CatchUp();
    SetActionCaption();
    static_cast<QLabel*>(Control(kFolderLabel))->setText(QString::fromUtf8(layout.folderLabel));
    ShowModeFolder(mode);
    // Visibility comes first, then the layout, then the columns: PlaceControls measures the list's
    // page once the shown set is final, and ApplyColumns shares out the width that results.
    ShowModeControls(mode);
    ShowComparePane();
    PlaceControls();
    ApplyColumns();
    // Rename's new names show what changed in them; other modes draw plain text.
    view_->setItemDelegateForColumn(1, mode == JobMode::Rename ? changedPart_ : nullptr);
}

void MainDialog::OnRenameBoxClicked(int id) {
    struct Rule {
        int clicked;
        std::initializer_list<int> unchecked;
    };
    static const Rule rules[] = {
        {kLowerCase, {kUpperCase, kIncremental}},
        {kUpperCase, {kLowerCase, kIncremental}},
        {kFindReplace, {kIncremental}},
        {kIncremental, {kLowerCase, kUpperCase, kFindReplace}},
    };
    // Qt changes the box before it sends clicked, so this is the new state; a box just unchecked
    // rules nothing out.
    if (!static_cast<QCheckBox*>(Control(id))->isChecked())
        return;
    // Incremental numbering excludes the other three, and the two cases exclude each other, but
    // find and replace goes with either case. Checking kLowerCase while kUpperCase and
    // kFindReplace are on leaves kLowerCase and kFindReplace.
    for (const Rule& rule : rules) {
        if (rule.clicked != id)
            continue;
        for (const int other : rule.unchecked)
            static_cast<QCheckBox*>(Control(other))->setChecked(false);
    }
}

void MainDialog::OnTestRunClicked() {
    // Kept as 1 or 0, since the live preview runs only while this equals 1.
    app_.testRun = static_cast<QCheckBox*>(Control(kTestRun))->isChecked() ? 1 : 0;
}

void MainDialog::EnableModeControls(bool enabled) {
    for (const int id : {kModeList, kTestRun, kSubfolders})
        Control(id)->setEnabled(enabled);
}

} // namespace sorvane::ui
