// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/job_progress.h"
#include "app/status_text.h"
#include "platform/paths.h"
#include "settings/find_settings.h"
#include "ui/controls.h"
#include "ui/main_dialog.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace sorvane::ui {

void MainDialog::OnAction() {
    lastSortColumn_ = -1;
    if (worker_.Running())
        StopJob();
    else
        StartJob();
}

void MainDialog::StopJob() {
    EnableModeControls(true);
    worker_.Stop();
    SetActionCaption();
}

void MainDialog::ClearForJob() {
    // The action button is disabled while the worker leaves a stopped job, so this returns
    // at once; it keeps the list from being cleared under a job that is still ending.
    worker_.WaitUntilIdle(std::chrono::hours(24));
    EnableModeControls(false);
    app_.jobState = JobState::Searching;
    list_.Clear();
}

void MainDialog::Refuse(std::string reason) {
    refusal_ = std::move(reason);
    ShowFinalStatus(QString::fromStdString(refusal_));
}

// Why a job of mode cannot start with the boxes as they are; empty when it can. A download
// makes its folder; every other job needs one to read.
std::string MainDialog::StartProblem(JobMode mode) const {
    if (ChosenIsSource())
        return {}; // an entry that cannot be read is a red row of its own
    const std::string folder = TextBox(kFolder)->text().toStdString();
    if (folder.empty())
        return mode == JobMode::Download ? "Type the folder to save to first"
                                         : "Type the folder to look in first";
    if (mode == JobMode::Download)
        return static_cast<QLineEdit*>(Control(kAddress))->text().trimmed().isEmpty()
                   ? "Type the address to download in the URL box first"
                   : std::string();
    if (!IsReadableFolder(AbsoluteFolderForm(folder)))
        return "Cannot read the folder " + folder;
    // A config.dat edited by hand can hold a filter the Find options dialog would refuse.
    if (const std::optional<SettingProblem> problem = FindFiltersProblem(app_.settings))
        return problem->message;
    return {};
}

void MainDialog::StartJob() {
    const JobMode mode = SelectedMode();
    refusal_.clear();
    if (std::string problem = StartProblem(mode); !problem.empty())
        return Refuse(std::move(problem));
    if (mode == JobMode::Rename && !RenameTextIsValid())
        return;
    if (mode == JobMode::Download && !DownloadAddressIsValid())
        return;
    if (!MayStart(mode))
        return;
    ClearForJob();
    static_cast<QPushButton*>(Control(kAction))->setText(kStopCaption);
    const std::string folder = ChosenIsSource() ? ChosenFolder() : TypedFolder().toStdString();
    app_.chosenFiles = ChosenIsSource() ? chosen_ : std::vector<std::string>();
    const std::string filter = static_cast<QLineEdit*>(Control(kFilter))->text().toStdString();
    focusBeforeJob_ = QApplication::focusWidget();
    lastPosted_ = {mode, SourceKey(), app_.testRun.load() == 1};
    previewStamp_ = lastPosted_.testRun ? OptionsStamp() : std::string();
    previewTimer_.stop(); // this job has the options a pending preview would take
    NoteJobStarted();
    model_->SetStale(false);
    switch (mode) {
    case JobMode::Find:
        worker_.StartFind(folder, filter);
        break;
    case JobMode::Rename:
        PostRename(folder, filter);
        break;
    case JobMode::Convert:
        PostConvert(folder, filter);
        break;
    case JobMode::Download:
        PostDownload(folder, filter);
        break;
    }
}

// The folder box's folder as the job takes it, with its "/" at the end; it heads the recent
// folders.
QString MainDialog::TypedFolder() {
    QLineEdit* folderBox = TextBox(kFolder);
    QString folder = folderBox->text();
    if (!folder.endsWith('/')) {
        folder += '/';
        folderBox->setText(folder);
    }
    RememberFolder(folder);
    return folder;
}

void MainDialog::StatusTick() {
    auto* status = static_cast<QLabel*>(Control(kStatusLine));
    if (worker_.Running()) {
        if (const auto text =
                ProgressText(app_.jobState, app_.conversionTotals, app_.downloadProgress))
            status->setText(QString::fromStdString(*text));
    } else {
        IdleRefresh();
        ReturnFocus();
        if (jobEndPending_)
            OnJobEnded();
    }
    ShowProgress();
    // A stopped job may still finish its row; no new job until the worker has left it.
    Control(kAction)->setEnabled(worker_.Running() || !worker_.Busy());
    model_->CatchUp();
    RefreshComparePane();
    if (onStatusTick)
        onStatusTick();
}

void MainDialog::IdleRefresh() {
    EnableModeControls(true);
    UpdatePreviewMark();
    SetActionCaption();
    // A job that could not run at all says why instead of counting no rows.
    const std::string failure = worker_.JobFailure();
    // An undo's rows look like a rename's; the status says which it was.
    const std::string kind = lastPosted_.undo == UndoKind::Undo   ? "Undo: "
                             : lastPosted_.undo == UndoKind::Redo ? "Redo: "
                                                                  : "";
    ShowFinalStatus(QString::fromStdString(
        !refusal_.empty()  ? refusal_
        : !failure.empty() ? failure
                           : kind + FinalStatusText(app_.jobState, list_.RowCount(), SelectedMode(),
                                                    app_.conversionTotals, FailedRows())));
    CopyControlsToSettings();
}

// A job's end, and why one could not start, are told to a screen reader as they happen: the
// status line is named "Status" and its text is announced as an alert when it changes.
void MainDialog::ShowFinalStatus(const QString& text) {
    auto* status = static_cast<QLabel*>(Control(kStatusLine));
    if (status->text() == text)
        return;
    status->setText(text);
    status->setAccessibleDescription(text);
    if (text.isEmpty())
        return;
    QAccessibleEvent changed(status, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
    QAccessibleEvent alert(status, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

// The bar beside the status line, while a job whose length is known runs.
void MainDialog::ShowProgress() {
    std::optional<JobFraction> fraction;
    if (worker_.Running())
        fraction = list_.Read([this](const ResultTable& table) {
            return JobProgressOf(app_.jobState, table, app_.downloadProgress);
        });
    auto* bar = static_cast<QProgressBar*>(Control(kProgress));
    bar->setVisible(fraction.has_value());
    desktop_->ShowProgress(fraction ? std::optional(static_cast<double>(fraction->done) /
                                                    std::max<int64_t>(fraction->total, 1))
                                    : std::nullopt);
    if (!fraction)
        return;
    constexpr int kSteps = 1000;
    bar->setRange(0, kSteps);
    bar->setValue(
        static_cast<int>(fraction->done * kSteps / std::max<int64_t>(fraction->total, 1)));
}

void MainDialog::NoteJobStarted() {
    jobEndPending_ = true;
    jobStartedAt_ = std::chrono::steady_clock::now();
}

void MainDialog::OnJobEnded() {
    jobEndPending_ = false;
    const auto took = std::chrono::steady_clock::now() - jobStartedAt_;
    if (took >= notifyAfter && !isActiveWindow())
        desktop_->Notify("Sorvane: " + static_cast<QComboBox*>(Control(kModeList))->currentText(),
                         static_cast<QLabel*>(Control(kStatusLine))->text());
}

void MainDialog::SendDesktopSignalsOn(QDBusConnection bus) {
    desktop_ = std::make_unique<DesktopSignals>(std::move(bus));
}

// Controls locked during the job may have passed the focus on; it goes back where the user
// left it, once, when the job has ended.
void MainDialog::ReturnFocus() {
    QPointer<QWidget> widget = focusBeforeJob_;
    focusBeforeJob_.clear();
    if (widget && widget->isVisible() && widget->isEnabled() && isActiveWindow() &&
        QApplication::focusWidget() != widget)
        widget->setFocus(Qt::OtherFocusReason);
}

size_t MainDialog::FailedRows() {
    // Counted again only after the list changed: the idle refresh runs on every beat.
    if (const uint64_t changes = list_.ChangeCount(); changes != failedCountedAt_) {
        failed_ = list_.Read(
            [](const ResultTable& table) { return FailedCount(CountStatuses(table.rows)); });
        failedCountedAt_ = changes;
    }
    return failed_;
}

} // namespace sorvane::ui
