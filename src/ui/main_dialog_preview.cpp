// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_file.h"
#include "ui/controls.h"
#include "ui/main_dialog.h"
#include "ui/setting_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace sorvane::ui {
namespace {

// A pause in typing before a new test run: short enough to feel live, long enough that a
// word typed at speed starts one run, not one per letter.
constexpr int kPreviewPauseMs = 150;
// How soon to look again while a cancelled run is still ending.
constexpr int kPreviewRetryMs = 20;

bool PreviewsInMode(JobMode mode) {
    return mode == JobMode::Rename || mode == JobMode::Convert;
}

} // namespace

void MainDialog::SetUpLivePreview() {
    previewTimer_.setSingleShot(true);
    connect(&previewTimer_, &QTimer::timeout, this, &MainDialog::RunLivePreview);
    const auto changed = [this] { OnOptionsChanged(); };
    for (const SettingControl& entry : SettingControls()) {
        QWidget* control = Control(entry.id);
        switch (entry.form) {
        case SettingForm::Text:
        case SettingForm::Number:
            connect(static_cast<QLineEdit*>(control), &QLineEdit::textChanged, this, changed);
            break;
        case SettingForm::Check:
            connect(static_cast<QCheckBox*>(control), &QCheckBox::toggled, this, changed);
            break;
        case SettingForm::ListIndex:
            connect(static_cast<QComboBox*>(control), &QComboBox::currentIndexChanged, this,
                    changed);
            break;
        }
    }
    // A folder typed halfway is no folder to preview: the box counts once it is left or a
    // recent folder is picked.
    connect(TextBox(kFolder), &QLineEdit::editingFinished, this, changed);
    connect(static_cast<QComboBox*>(Control(kFolder)), &QComboBox::activated, this, changed);
}

// The options a test run's preview depends on, as one text: the mode, the source (the
// folder box's folder or the chosen files) and every setting but the window's place and the recent
// folders.
std::string MainDialog::OptionsStamp() {
    CopyControlsToSettings();
    Settings options = app_.settings;
    options.Window_Left = options.Window_Top = options.Window_Width = options.Window_Height = 0;
    options.Window_Maximized = 0;
    options.Recent_Folder = {};
    // The folder once, as the job takes it: with or without its "/" at the end.
    options.All_Folder = options.Download_Folder = {};
    std::string folder = (ChosenIsSource() ? SourceKey() : TextBox(kFolder)->text()).toStdString();
    while (folder.size() > 1 && folder.ends_with('/'))
        folder.pop_back();
    return std::to_string(static_cast<int>(SelectedMode())) + "\n" + folder + "\n" +
           SettingsFileText(options);
}

bool MainDialog::PreviewIsStale() {
    return lastPosted_.testRun && PreviewsInMode(lastPosted_.mode) &&
           lastPosted_.mode == SelectedMode() && !previewStamp_.empty() &&
           OptionsStamp() != previewStamp_;
}

void MainDialog::UpdatePreviewMark() {
    model_->SetStale(PreviewIsStale());
}

void MainDialog::OnOptionsChanged() {
    UpdatePreviewMark();
    if (app_.testRun.load() == 1 && PreviewsInMode(SelectedMode()))
        previewTimer_.start(kPreviewPauseMs);
}

// Starts a test run with the options as they are now, in place of one under way. A real run
// is never stopped for it.
void MainDialog::RunLivePreview() {
    if (app_.testRun.load() != 1 || !PreviewsInMode(SelectedMode()))
        return;
    const bool shown = lastPosted_.testRun && lastPosted_.mode == SelectedMode() &&
                       previewStamp_ == OptionsStamp();
    if (worker_.Running()) {
        if (!lastPosted_.testRun || shown)
            return;
        worker_.Stop();
    } else if (shown && app_.jobState == JobState::Completed) {
        return; // the options came back to those of the preview on screen
    }
    if (worker_.Busy()) {
        previewTimer_.start(kPreviewRetryMs);
        return;
    }
    StartJob();
}

} // namespace sorvane::ui
