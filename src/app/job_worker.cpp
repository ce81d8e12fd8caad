#include "app/job_worker.h"

#include "app/failed_rows_log.h"
#include "app/imaging_loader.h"
#include "download/download_job.h"
#include "rename/rename_step.h"
#include "rename/undo_history.h"
#include "rename/undo_log.h"
#include "rename/undo_run.h"
#include "results/find_row.h"
#include "results/search_folder.h"
#include "results/sort_rows.h"

#include <unistd.h>

namespace sorvane {

JobWorker::JobWorker(AppState& app, ResultList& list) : app_(app), list_(list) {
    std::unique_lock lock(mutex_);
    try {
        thread_ = std::thread([this] {
            {
                std::lock_guard started(mutex_);
                threadId_ = static_cast<int>(gettid());
            }
            changed_.notify_all();
            Run();
        });
    } catch (const std::system_error&) {
        lock.unlock();
        WriteLog(app_.activityLog, 1, "Unable to register thread");
        return;
    }
    changed_.wait(lock, [this] { return threadId_ != 0; });
    lock.unlock();
    WriteLog(app_.activityLog, 2, "Registered thread (ID %i)", threadId_);
}

JobWorker::~JobWorker() {
    if (!thread_.joinable())
        return;
    {
        std::lock_guard lock(mutex_);
        running = false;
        quit_ = true;
    }
    changed_.notify_all();
    WriteLog(app_.activityLog, 2, "Unregistered thread (ID %i)", threadId_);
    thread_.join();
}

void JobWorker::Post(JobParameters job) {
    {
        std::unique_lock lock(mutex_);
        // Without a thread nothing would ever clear busy_; the job then simply never runs.
        changed_.wait(lock, [this] { return !busy_ || !thread_.joinable(); });
        job_ = std::move(job);
        busy_ = true;
        running = true; // last: the worker never sees a half-written job
    }
    changed_.notify_all();
}

// The setting is read on the caller's thread, the only one that changes it.
SearchScope JobWorker::Scope(std::string folder, std::string filter) const {
    return {std::move(folder), std::move(filter), app_.settings.All_Subfolders == 1};
}

void JobWorker::StartFind(std::string folder, std::string filter) {
    Post(FindParameters{Scope(std::move(folder), std::move(filter))});
}

void JobWorker::StartRename(std::string folder, std::string filter, int lowerCase, int upperCase,
                            int findReplace, std::string replaceText, std::string findText,
                            int incremental, int sortKey, std::string prefix, std::string suffix,
                            int rangeBegin, int padWidth, std::shared_ptr<UndoLog> undoLog) {
    Post(RenameParameters{.search = Scope(std::move(folder), std::move(filter)),
                          .options = {lowerCase, upperCase, findReplace, std::move(findText),
                                      std::move(replaceText), incremental, std::move(prefix),
                                      std::move(suffix), padWidth},
                          .sortKey = sortKey,
                          .rangeBegin = rangeBegin,
                          .undoLog = std::move(undoLog)});
}

void JobWorker::StartUndo(std::string path) {
    Post(UndoParameters{std::move(path)});
}

void JobWorker::StartConvert(std::string folder, std::string filter, int height, int width,
                             bool exactDimensions, int compression, int dpi, int skipIfNotSmaller) {
    Post(ConvertParameters{.search = Scope(std::move(folder), std::move(filter)),
                           .encode = {compression, exactDimensions, width, height, dpi},
                           .skipIfNotSmaller = skipIfNotSmaller});
}

void JobWorker::StartDownload(std::string folder, std::string fileNamePattern, std::string filter,
                              std::string addressPattern, std::string rangeText, int rangeBegin,
                              int rangeEnd, int padWidth) {
    Post(DownloadParameters{.folder = std::move(folder),
                            .filter = std::move(filter),
                            .addressPattern = std::move(addressPattern),
                            .fileNamePattern = std::move(fileNamePattern),
                            .rangeText = std::move(rangeText),
                            .rangeBegin = rangeBegin,
                            .rangeEnd = rangeEnd,
                            .padWidth = padWidth,
                            .recurse = app_.settings.Download_Recurse == 1,
                            .overwrite = app_.settings.Download_Overwrite != 0});
}

void JobWorker::Stop() {
    app_.jobState = JobState::Interrupted;
    running = false;
}

bool JobWorker::Busy() const {
    std::lock_guard lock(mutex_);
    return busy_;
}

bool JobWorker::WaitUntilIdle(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [this] { return !busy_; });
}

void JobWorker::Run() {
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return quit_ || busy_; });
            if (quit_)
                return;
        }
        RunJob();
        LogFailedRows(app_.activityLog, list_);
        EndJob();
    }
}

void JobWorker::RunJob() {
    std::string failure = std::visit([this](auto& job) { return RunMode(job); }, job_);
    std::lock_guard lock(mutex_);
    failure_ = std::move(failure);
}

std::string JobWorker::RunMode(const FindParameters& find) {
    const SearchJob search{
        list_, find.search.filter, find.search.includeSubfolders, running, [&](int row) {
            CompleteFindRow(list_, row, find.search.folder, find.search.includeSubfolders);
        }};
    SearchFolder(search, find.search.folder);
    return {};
}

std::string JobWorker::RunMode(RenameParameters& parameters) {
    const bool testRun = app_.testRun.load() == 1;
    std::shared_ptr<UndoLog> undoLog = parameters.undoLog;
    if (!testRun && !undoLog)
        undoLog = UndoLog::Deferred(NewRunJournalPath(UndoHistoryFolder()));
    RenameJob rename{list_,
                     parameters.search.folder,
                     parameters.search.includeSubfolders,
                     parameters.options,
                     parameters.rangeBegin,
                     testRun,
                     std::move(undoLog)};
    const SearchJob search{list_, parameters.search.filter, parameters.search.includeSubfolders,
                           running, [&](int row) { RenameStep(rename, row, true); }};
    SearchFolder(search, parameters.search.folder);
    if (!running)
        return {};
    EnterPhase(JobState::Sorting);
    if (parameters.options.incremental == 1 && parameters.sortKey != 0)
        SortRows(list_, parameters.sortKey + 5, true);
    if (!running)
        return {};
    EnterPhase(JobState::Renaming);
    RenameRows(rename, running);
    parameters.rangeBegin = rename.rangeBegin;
    return {};
}

std::string JobWorker::RunMode(const UndoParameters& undo) {
    EnterPhase(JobState::Renaming);
    UndoRows(list_, ReadUndoLog(undo.journalPath).entries, running);
    return {};
}

std::string JobWorker::RunMode(ConvertParameters& parameters) {
    app_.conversionTotals.oldKB = 0;
    app_.conversionTotals.newKB = 0;
    ConvertJob convert{list_,
                       parameters.search.folder,
                       parameters.search.includeSubfolders,
                       {parameters.encode, parameters.skipIfNotSmaller, app_.testRun.load() == 1},
                       app_.conversionTotals};
    std::string problem;
    const ImagingModule* imaging = LoadImagingModule(problem);
    const SearchJob search{list_, parameters.search.filter, parameters.search.includeSubfolders,
                           running, [&](int row) {
                               if (imaging)
                                   imaging->convertStep(convert, row, true);
                               else
                                   ShowNoImaging(list_, row, convert, problem);
                           }};
    SearchFolder(search, parameters.search.folder);
    if (!running || !imaging)
        return {};
    EnterPhase(JobState::Converting);
    imaging->convertRows(convert, running);
    parameters.encode.dpi = convert.settings.encode.dpi;
    return {};
}

std::string JobWorker::RunMode(const DownloadParameters& download) {
    EnterPhase(JobState::Downloading);
    return RunDownloadJob({.list = list_,
                           .progress = app_.downloadProgress,
                           .log = app_.activityLog,
                           .running = running,
                           .folder = download.folder,
                           .filter = download.filter,
                           .addressPattern = download.addressPattern,
                           .fileNamePattern = download.fileNamePattern,
                           .rangeText = download.rangeText,
                           .rangeBegin = download.rangeBegin,
                           .rangeEnd = download.rangeEnd,
                           .padWidth = download.padWidth,
                           .recurse = download.recurse,
                           .overwrite = download.overwrite});
}

void JobWorker::EnterPhase(JobState state) {
    JobState current = app_.jobState.load();
    while (current != JobState::Interrupted &&
           !app_.jobState.compare_exchange_weak(current, state)) {
    }
}

void JobWorker::EndJob() {
    EnterPhase(JobState::Completed);
    {
        std::lock_guard lock(mutex_);
        running = false;
        busy_ = false;
        if (jobEnded_)
            jobEnded_();
    }
    changed_.notify_all();
}

std::string JobWorker::JobFailure() const {
    std::lock_guard lock(mutex_);
    return failure_;
}

void JobWorker::SetJobEndNotifier(std::function<void()> notify) {
    std::lock_guard lock(mutex_);
    jobEnded_ = std::move(notify);
}

} // namespace sorvane
