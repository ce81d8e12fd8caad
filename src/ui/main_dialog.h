// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/job_worker.h"
#include "app/preview_worker.h"
#include "rename/undo_runs.h"
#include "ui/desktop_signals.h"
#include "ui/result_model.h"
#include "ui/window_arguments.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <map>
#include <memory>
#include <optional>

class QLineEdit;
class QTreeView;

namespace sorvane::ui {

class ConvertOptionsDialog;
class DownloadOptionsDialog;
class RenameOptionsDialog;
class FindOptionsDialog;

// The program's one window: mode, folder, the options of every mode (only the current
// mode's shown), the result list, the status line and the action button. It gathers options,
// posts jobs and shows what the worker leaves in the list; it never waits for the worker.
// A top-level window, not a modal dialog: the application ends when it closes.
class MainDialog : public QWidget {
    Q_OBJECT
public:
    MainDialog(AppState& app, ResultList& list, JobWorker& worker, QWidget* parent = nullptr);
    ~MainDialog() override;

    QWidget* Control(int id) const;
    // The text box of a control that takes text: an edit box, or the folder box's edit part.
    QLineEdit* TextBox(int id) const;
    QTreeView* ListView() const { return view_; }
    ResultModel* Model() const { return model_; }

    // One beat of the status timer: progress while a job runs, otherwise the idle refresh.
    void StatusTick();
    void OnHeaderClicked(int section);

    bool SortAscending() const { return sortAscending_; }
    int LastSortColumn() const { return lastSortColumn_; }

    // Called on every tick after the status line was written; for measuring responsiveness.
    std::function<void()> onStatusTick;

    // Asks the user whether a run that changes files may start; true to go on. The window
    // asks in a message box whose default is Cancel; a test may answer instead.
    std::function<bool(const QString& question)> confirmRun;

    // Shows Convert's options dialog, filled from the settings, and says whether the user
    // pressed OK. The window runs it modally; a test may set the boxes and answer instead.
    std::function<bool(ConvertOptionsDialog& options)> runConvertOptions;
    // Likewise for Rename's and Download's options dialogs.
    std::function<bool(RenameOptionsDialog& options)> runRenameOptions;
    std::function<bool(DownloadOptionsDialog& options)> runDownloadOptions;
    std::function<bool(FindOptionsDialog& options)> runFindOptions;

    // Gives the files of the newest rename in the undo history their old names back, as a
    // job of its own in Rename mode; nothing while a job runs or when there is no such run.
    void UndoLastRename();
    // Gives the files of the newest undone run in the folder on screen their new names again.
    void RedoLastUndo();
    // The runs of the undo history, to pick one to undo or redo.
    void ShowUndoHistory();
    // Shows the history dialog and says whether the user pressed its action; a test may
    // pick a run and answer instead.
    std::function<bool(class UndoHistoryDialog& history)> runUndoHistory;

    // The bus the task bar's progress and the notifications go to; the session bus unless a
    // test gives another.
    void SendDesktopSignalsOn(QDBusConnection bus);
    // A job that ends while the window is not active, and that took at least this long, ends
    // with a desktop notification.
    std::chrono::milliseconds notifyAfter{5000};

    // Whether a change of the options waits for its pause before a new test run starts.
    bool PreviewPending() const { return previewTimer_.isActive(); }

    // Several dropped files or folders become the source, as chosen files; one dropped
    // folder, or one file's folder, goes in the folder box. False when the data holds no
    // local file.
    bool TakeDroppedFiles(const class QMimeData& data);

    // Opens on what the command line named: its mode, and the files chosen as the source.
    void OpenWith(const WindowArguments& arguments);
    // Makes exactly these files and folders the source of Find, Rename and Convert in place
    // of the folder box's folder, and lists them; nothing while a job runs.
    void UseChosenFiles(std::vector<std::string> paths);
    const std::vector<std::string>& ChosenFiles() const { return chosen_; }
    // Fills the result list's context menu: what it offers for the selected rows, then undo.
    void FillListMenu(class QMenu& menu);
    // The selected rows' files become the source of mode, which the window switches to.
    void HandSelectionTo(JobMode mode);
    // Puts the selected rows' paths on the clipboard, one a line.
    void CopySelectedPaths();

    // Closes the window, as its close box does; the result is not kept.
    void done(int result);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildControls();
    void SetUpKeyboardAndNames();
    void SetUpFolderBox();
    void FillRecentFolders();
    void RememberFolder(const QString& folder);
    // The setting that holds the folder box's text in a mode: Download saves elsewhere.
    static std::string Settings::*FolderSettingOf(JobMode mode);
    void ShowModeFolder(JobMode mode);
    void NameFolderBox();
    void ShowModeControls(JobMode mode);
    void PlaceControls();
    int WidestModeWidth();
    void FollowFont();
    QSize PreferredSize();
    void FitToScreen();
    void RestoreGeometry();
    void KeepGeometry();
    void UpdateLights();
    void FillLists();
    void SetUpList();
    void FillFromSettings();
    void HideOptionControls();
    void ConnectHandlers();

    JobMode SelectedMode() const;
    void SwitchMode(int index);
    void SetActionCaption();
    void EnableModeControls(bool enabled);

    void OnAction();
    // Waits for a stopped job to end, then locks the mode controls and empties the list.
    void ClearForJob();
    void StartJob();
    QString TypedFolder();
    // The folder that holds every chosen file, with "/" at the end: where a run of them is
    // said to be made.
    std::string ChosenFolder() const;
    std::string StartProblem(JobMode mode) const;
    // Shows why the action button started no job, until a job starts or the mode changes.
    void Refuse(std::string reason);
    void PostRename(const std::string& folder, const std::string& filter);
    // False, with the reason on the status line, when the text to find is no valid expression.
    bool RenameTextIsValid();
    void OnRenameOptions();
    void PostConvert(const std::string& folder, const std::string& filter);
    void OnConvertOptions();
    void PostDownload(const std::string& folder, const std::string& filter);
    // False, with the reason on the status line, when the URL box's number field gives no
    // series.
    bool DownloadAddressIsValid();
    void OnDownloadOptions();
    void OnFindOptions();
    void StopJob();
    void IdleRefresh();
    void ShowFinalStatus(const QString& text);
    void ShowProgress();
    void NoteJobStarted();
    // Once, when the worker has left a job: the desktop hears of it.
    void OnJobEnded();
    void ReturnFocus();
    // Convert's pane of the selected row before and after: shown in Convert when its box is
    // ticked, and drawn by a worker of its own.
    void SetUpComparePane();
    void ShowComparePane();
    // Asks for the selected row's images when the row or the options differ from the last
    // asked; called on every change of the selection and on every status tick.
    void RefreshComparePane();
    void OnPreviewDrawn(uint64_t ticket, const PreviewImages& images);
    void CopyControlsToSettings();
    void OnRenameBoxClicked(int id);
    void OnTestRunClicked();

    // Live preview: with "Test run" checked, a change of an option starts a new test run
    // after a pause in typing, in place of one under way.
    void SetUpLivePreview();
    void OnOptionsChanged();
    void RunLivePreview();
    std::string OptionsStamp();
    // Whether the list shows a test run made with other options than the ones now set.
    bool PreviewIsStale();
    void UpdatePreviewMark();

    // Chosen files as the source (from the command line, a drop, or the list's rows).
    void SetUpChosenFiles();
    bool ChosenIsSource() const;
    void ShowChosenInFolderBox();
    void ShowFolderToolTip(const QString& tip);
    void ForgetChosen();
    void SelectChosenTextOnFocus(QObject* watched, QEvent* event);
    QString SourceKey() const;
    void ListChosen();
    std::vector<std::string> SelectedPaths() const;
    void AddSelectionEntries(class QMenu& menu);
    void OpenContainingFolder();

    void ChooseFirstRowOnFocus();
    void CloseCompletionOnLeave(QObject* watched, QEvent* event);
    void OnDoubleClicked();
    void SetUpUndo();
    void ShowListMenu(const QPoint& place);
    void AddUndoEntries(class QMenu& menu);
    std::optional<UndoRunSummary> NewestRunHere(const std::vector<UndoRunSummary>& runs,
                                                bool undone) const;
    void OfferUndo(const UndoRunSummary& run, bool redo);
    void OfferNewestRunHere(bool redo);
    bool MayStart(JobMode mode);
    // stale: the list shows a test run made with other options.
    QString RunQuestion(JobMode mode, bool stale) const;
    size_t FailedRows();
    void OnBrowse();
    void OnMoreInfo();
    void ApplyColumns();
    void UpdateRowsPerPage();

    AppState& app_;
    ResultList& list_;
    JobWorker& worker_;
    JobMode folderMode_ = JobMode::Find; // the mode whose folder the folder box holds
    // The files and folders that are the source in place of the folder box's folder; empty:
    // the folder is.
    std::vector<std::string> chosen_;
    QString folderToolTip_; // the folder box's own tooltip, for when it holds a folder again
    bool sortAscending_ = true;
    int lastSortColumn_ = -1;
    std::map<int, QWidget*> controls_;
    QTreeView* view_ = nullptr;
    ResultModel* model_ = nullptr;
    QTimer statusTimer_;
    // The last job posted, so that the question before a real run can tell what its test
    // run found.
    enum class UndoKind { None, Undo, Redo };
    struct PostedJob {
        JobMode mode = JobMode::Find;
        QString source; // SourceKey() when it was posted
        bool testRun = false;
        UndoKind undo = UndoKind::None;
    };
    PostedJob lastPosted_;
    std::string previewStamp_; // the options of the last test run posted
    QTimer previewTimer_;
    QPointer<QWidget> focusBeforeJob_; // where the focus was when the running job started
    std::unique_ptr<DesktopSignals> desktop_;
    class ChangedPartDelegate* changedPart_ = nullptr;
    bool jobEndPending_ = false; // a job was posted and its end not yet seen
    std::chrono::steady_clock::time_point jobStartedAt_;
    uint64_t failedCountedAt_ = UINT64_MAX; // the list's change count when failed_ was counted
    size_t failed_ = 0;
    // Why the last press of the action button started no job; the status line shows it, in
    // place of the last job's status, until a job starts or the mode changes.
    std::string refusal_;
    std::unique_ptr<PreviewWorker> previewWorker_;
    uint64_t previewTicket_ = 0; // of the request whose images the pane waits for; 0: none
    std::optional<PreviewRequest> previewAsked_;
};

} // namespace sorvane::ui
