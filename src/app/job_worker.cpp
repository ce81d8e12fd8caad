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

template <typename Fill> void JobWorker::Post(JobMode mode, Fill&& fill) {
    {
        std::unique_lock lock(mutex_);
        // Without a thread nothing would ever clear busy_; the job then simply never runs.
        changed_.wait(lock, [this] { return !busy_ || !thread_.joinable(); });
        fill(job_);
        job_.mode = mode;
        job_.includeSubfolders = app_.settings.All_Subfolders == 1;
        job_.recurseLinks = app_.settings.Download_Recurse == 1;
        job_.overwriteFiles = app_.settings.Download_Overwrite != 0;
        busy_ = true;
        running = true; // last: the worker never sees a half-written job
    }
    changed_.notify_all();
}

void JobWorker::StartFind(std::string folder, std::string filter) {
    Post(JobMode::Find, [&](JobParameters& job) {
        job.folder = std::move(folder);
        job.filter = std::move(filter);
    });
}

void JobWorker::StartRename(std::string folder, std::string filter, int lowerCase, int upperCase,
                            int findReplace, std::string replaceText, std::string findText,
                            int incremental, int sortKey, std::string prefix, std::string suffix,
                            int rangeBegin, int padWidth, std::shared_ptr<UndoLog> undoLog) {
    Post(JobMode::Rename, [&](JobParameters& job) {
        job.folder = std::move(folder);
        job.filter = std::move(filter);
        job.lowerCase = lowerCase;
        job.upperCase = upperCase;
        job.findReplace = findReplace;
        job.replaceText = std::move(replaceText);
        job.findText = std::move(findText);
        job.incremental = incremental;
        job.sortKey = sortKey;
        job.prefix = std::move(prefix);
        job.suffix = std::move(suffix);
        job.rangeBegin = rangeBegin;
        job.padWidth = padWidth;
        job.undoLog = std::move(undoLog);
        job.undoPath.clear();
    });
}

void JobWorker::StartUndo(std::string path) {
    Post(JobMode::Rename, [&](JobParameters& job) {
        job.undoPath = std::move(path);
        job.undoLog.reset();
    });
}

void JobWorker::StartConvert(std::string folder, std::string filter, int height, int width,
                             bool exactDimensions, int compression, int dpi, int skipIfNotSmaller) {
    Post(JobMode::Convert, [&](JobParameters& job) {
        job.folder = std::move(folder);
        job.filter = std::move(filter);
        job.height = height;
        job.width = width;
        job.exactDimensions = exactDimensions;
        job.compression = compression;
        job.dpi = dpi;
        job.skipIfNotSmaller = skipIfNotSmaller;
    });
}

void JobWorker::StartDownload(std::string folder, std::string fileNamePattern, std::string filter,
                              std::string addressPattern, std::string rangeText, int rangeBegin,
                              int rangeEnd, int padWidth) {
    Post(JobMode::Download, [&](JobParameters& job) {
        job.folder = std::move(folder);
        job.fileNamePattern = std::move(fileNamePattern);
        job.filter = std::move(filter);
        job.addressPattern = std::move(addressPattern);
        job.rangeText = std::move(rangeText);
        job.rangeBegin = rangeBegin;
        job.rangeEnd = rangeEnd;
        job.padWidth = padWidth;
    });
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
    std::string failure;
    switch (job_.mode) {
    case JobMode::Find: {
        const SearchJob search{
            list_,
            job_.filter,
            job_.includeSubfolders,
            running,
            [this](int row) { CompleteFindRow(list_, row, job_.folder, job_.includeSubfolders); },
            [this](Row& row) { ShapeFindRow(row, job_.folder, job_.includeSubfolders); }};
        SearchFolder(search, job_.folder);
        break;
    }
    case JobMode::Rename:
        RunRename();
        break;
    case JobMode::Convert:
        RunConvert();
        break;
    case JobMode::Download:
        failure = RunDownload();
        break;
    }
    std::lock_guard lock(mutex_);
    failure_ = std::move(failure);
}

void JobWorker::RunRename() {
    if (!job_.undoPath.empty()) {
        RunUndo();
        return;
    }
    const bool testRun = app_.testRun.load() == 1;
    std::shared_ptr<UndoLog> undoLog = job_.undoLog;
    if (!testRun && !undoLog)
        undoLog = UndoLog::Deferred(NewRunJournalPath(UndoHistoryFolder()));
    RenameJob rename{list_,
                     job_.folder,
                     job_.includeSubfolders,
                     {job_.lowerCase, job_.upperCase, job_.findReplace, job_.findText,
                      job_.replaceText, job_.incremental, job_.prefix, job_.suffix, job_.padWidth},
                     job_.rangeBegin,
                     testRun,
                     std::move(undoLog)};
    // The search looks at the files themselves only for a sort by their size or dates; the
    // pass fills the cells of the rest as it goes, with the look it takes for the journal.
    const bool sortsByFacts = job_.incremental == 1 && job_.sortKey != 0 && job_.sortKey != 1;
    const SearchJob search{list_,
                           job_.filter,
                           job_.includeSubfolders,
                           running,
                           [&](int row) { RenameStep(rename, row, true); },
                           {},
                           sortsByFacts};
    SearchFolder(search, job_.folder);
    if (!running)
        return;
    EnterPhase(JobState::Sorting);
    if (job_.incremental == 1 && job_.sortKey != 0)
        SortRows(list_, job_.sortKey + 5, true);
    if (!running)
        return;
    EnterPhase(JobState::Renaming);
    RenameRows(rename, running);
    job_.rangeBegin = rename.rangeBegin;
}

void JobWorker::RunUndo() {
    EnterPhase(JobState::Renaming);
    UndoRows(list_, ReadUndoLog(job_.undoPath).entries, running);
}

void JobWorker::RunConvert() {
    app_.conversionTotals.oldKB = 0;
    app_.conversionTotals.newKB = 0;
    ConvertJob convert{list_,
                       job_.folder,
                       job_.includeSubfolders,
                       {{job_.compression, job_.exactDimensions, job_.width, job_.height, job_.dpi},
                        job_.skipIfNotSmaller,
                        app_.testRun.load() == 1},
                       app_.conversionTotals};
    std::string problem;
    const ImagingModule* imaging = LoadImagingModule(problem);
    const SearchJob search{list_, job_.filter, job_.includeSubfolders, running, [&](int row) {
                               if (imaging)
                                   imaging->convertStep(convert, row, true);
                               else
                                   ShowNoImaging(list_, row, convert, problem);
                           }};
    SearchFolder(search, job_.folder);
    if (!running || !imaging)
        return;
    EnterPhase(JobState::Converting);
    imaging->convertRows(convert, running);
    // A dpi of 0 took the first image's resolution; the job keeps it, as the next job's start
    // sets it again.
    job_.dpi = convert.settings.encode.dpi;
}

std::string JobWorker::RunDownload() {
    EnterPhase(JobState::Downloading);
    return RunDownloadJob({.list = list_,
                           .progress = app_.downloadProgress,
                           .log = app_.activityLog,
                           .running = running,
                           .folder = job_.folder,
                           .filter = job_.filter,
                           .addressPattern = job_.addressPattern,
                           .fileNamePattern = job_.fileNamePattern,
                           .rangeText = job_.rangeText,
                           .rangeBegin = job_.rangeBegin,
                           .rangeEnd = job_.rangeEnd,
                           .padWidth = job_.padWidth,
                           .recurse = job_.recurseLinks,
                           .overwrite = job_.overwriteFiles});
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
