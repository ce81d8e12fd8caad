// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/job_worker.h"

#include "app/convert_without_imaging.h"
#include "app/failed_rows_log.h"
#include "app/imaging_loader.h"
#include "settings/find_settings.h"

#include <ctime>
#include <unistd.h>

namespace sorvane {
namespace {

// Hands a job to its mode's runner with what that takes of the process's state. Each returns
// why the job could not run at all; empty when it ran.
struct ModeRunner {
    const JobContext& context;
    AppState& app;

    // Read on the worker thread when the job begins, not when it was posted. Only the value 1
    // means a test run.
    bool TestRun() const { return app.testRun.load() == 1; }

    std::string operator()(const FindParameters& find) const {
        RunFindJob(context, find);
        return {};
    }

    std::string operator()(RenameParameters& rename) const {
        // The image module is loaded only if a name needs an image's size.
        rename.imageSize = [](const std::string& path, int& width, int& height) {
            // The reason is dropped here: without the module the size is simply reported as
            // unreadable. Asking again for each name is cheap, since LoadImagingModule keeps its
            // first result, even a failed one.
            std::string problem;
            const ImagingModule* imaging = LoadImagingModule(problem);
            return imaging && imaging->readImageSize(path.c_str(), &width, &height);
        };
        RunRenameJob(context, rename, TestRun());
        return {};
    }

    std::string operator()(const UndoParameters& undo) const {
        RunUndoJob(context, undo);
        return {};
    }

    // A program without the image module still lists the files, each failed with the reason.
    std::string operator()(ConvertParameters& convert) const {
        // Passed on to the fallback so that the listed files can show why nothing was converted.
        std::string problem;
        if (const ImagingModule* imaging = LoadImagingModule(problem))
            imaging->runConvertJob(context, convert, app.conversionTotals, TestRun());
        else
            RunConvertWithoutImaging(context, convert, problem);
        return {};
    }

    std::string operator()(const DownloadParameters& download) const {
        // The one mode here that can report a failure to run; the others return an empty text.
        return RunDownloadJob(context, download, app.downloadProgress, app.activityLog);
    }
};

} // namespace

// Returns only when the thread has published its ID or could not be started. The mutex is held
// while the thread is created, so the new thread blocks at its first lock until the wait below
// releases it; by then thread_ has been assigned.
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
        // The worker stays usable as an object without a thread: threadId_ remains 0, and the
        // destructor and Post both test joinable() for this case.
        lock.unlock();
        WriteLog(app_.activityLog, 1, "Unable to register thread");
        return;
    }
    changed_.wait(lock, [this] { return threadId_ != 0; });
    lock.unlock();
    WriteLog(app_.activityLog, 2, "Registered thread (ID %i)", threadId_);
}

// Clearing running asks a job in progress to stop early, and quit_ ends the loop in Run. The join
// then waits for that job to wind up, so the members and the list must outlive it. A job posted
// but not yet picked up is dropped, because Run tests quit_ first.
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

// Waits for the previous job to be left completely, since the worker reads job_ without the lock
// while busy_ is set. Calling this from the worker thread during a job would wait forever.
void JobWorker::Post(JobParameters job) {
    {
        std::unique_lock lock(mutex_);
        // Without a thread nothing would ever clear busy_; the job then simply never runs.
        changed_.wait(lock, [this] { return !busy_ || !thread_.joinable(); });
        job_ = std::move(job);
        busy_ = true;
        running = true; // last: the worker never sees a half-written job
    }
    // Wakes everyone, because the worker, a waiting Post and WaitUntilIdle share this condition
    // variable, and a single wake-up could reach the wrong one.
    changed_.notify_all();
}

// The setting and the choice are read on the caller's thread, the only one that changes them.
SearchScope JobWorker::Scope(std::string folder, std::string filter) const {
    // The current time is taken here, before Post may wait, so the filters are built for the
    // moment of the request.
    return {.folder = std::move(folder),
            .filter = std::move(filter),
            .includeSubfolders = app_.settings.All_Subfolders == 1,
            .chosen = app_.chosenFiles,
            .filters = SearchFiltersFrom(app_.settings, std::time(nullptr))};
}

void JobWorker::StartFind(std::string folder, std::string filter, bool skipHidden) {
    SearchScope scope = Scope(std::move(folder), std::move(filter));
    scope.skipHidden = skipHidden;
    Post(FindParameters{std::move(scope)});
}

void JobWorker::StartRename(std::string folder, std::string filter, int lowerCase, int upperCase,
                            int findReplace, std::string replaceText, std::string findText,
                            int incremental, int sortKey, std::string prefix, std::string suffix,
                            int rangeBegin, int padWidth, std::shared_ptr<UndoLog> undoLog,
                            RenameChoices choices) {
    // The options below are filled by position. There findText comes before replaceText, the
    // reverse of this method's parameters; both are strings, so the compiler would not notice a
    // swap.
    SearchScope scope = Scope(std::move(folder), std::move(filter));
    scope.skipHidden = choices.skipHidden;
    Post(
        RenameParameters{.search = std::move(scope),
                         .options = {lowerCase, upperCase, findReplace, std::move(findText),
                                     std::move(replaceText), incremental, std::move(prefix),
                                     std::move(suffix), padWidth, choices.regex, choices.ignoreCase,
                                     choices.numberInName, choices.wordCase, choices.extensionCase},
                         .sortKey = sortKey,
                         .numberPerFolder = choices.numberPerFolder,
                         .suffixTakenNames = choices.suffixTakenNames,
                         .rangeBegin = rangeBegin,
                         .undoLog = std::move(undoLog)});
}

void JobWorker::StartUndo(std::string path, std::string recordPath, bool removeJournal) {
    Post(UndoParameters{std::move(path), std::move(recordPath), removeJournal});
}

void JobWorker::StartConvert(std::string folder, std::string filter, int height, int width,
                             bool exactDimensions, int compression, int dpi, int skipIfNotSmaller,
                             ConvertOptions options) {
    // The encode values go in by position as well, width before height, although this method takes
    // height first.
    Post(ConvertParameters{.search = Scope(std::move(folder), std::move(filter)),
                           .encode = {compression, exactDimensions, width, height, dpi},
                           .skipIfNotSmaller = skipIfNotSmaller,
                           .options = std::move(options)});
}

void JobWorker::StartDownload(std::string folder, std::string fileNamePattern, std::string filter,
                              std::string addressPattern, std::string rangeText, int rangeBegin,
                              int rangeEnd, int padWidth, DownloadChoices choices) {
    // Builds no SearchScope, so the chosen files and Find's filters play no part in a download.
    // Recursion needs a setting of exactly 1, while any value but 0 turns overwriting on.
    Post(DownloadParameters{.folder = std::move(folder),
                            .filter = std::move(filter),
                            .addressPattern = std::move(addressPattern),
                            .fileNamePattern = std::move(fileNamePattern),
                            .rangeText = std::move(rangeText),
                            .rangeBegin = rangeBegin,
                            .rangeEnd = rangeEnd,
                            .padWidth = padWidth,
                            .recurse = app_.settings.Download_Recurse == 1,
                            .overwrite = app_.settings.Download_Overwrite != 0,
                            .choices = std::move(choices)});
}

// The state must change before running does: a worker that sees running cleared may reach EndJob
// at once, and Completed would be recorded if Interrupted were not there yet. No lock is taken, so
// the caller doesn't wait for the job.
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
    // Returns at once when already idle. Other wake-ups on the shared variable only cause the
    // condition to be tested again.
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
        // Comes before EndJob, because busy_ is what keeps the list from being cleared for a new
        // job while its rows are read.
        LogFailedRows(app_.activityLog, list_);
        EndJob();
    }
}

void JobWorker::RunJob() {
    const JobContext context{list_, running, [this](JobState state) { EnterPhase(state); }};
    // The visitor works on job_ itself, so the size reader that a rename installs is stored there.
    // A new alternative in JobParameters needs its own overload in ModeRunner, or this won't
    // compile.
    std::string failure = std::visit(ModeRunner{context, app_}, job_);
    std::lock_guard lock(mutex_);
    // Stored on every run, so a job that ran clears the reason left by the one before. This
    // happens before busy_ is cleared, which is why an idle worker's failure belongs to its last
    // job.
    failure_ = std::move(failure);
}

// A failed exchange reloads current, so the loop tests for Interrupted again. A Stop that falls
// between the load and the exchange is therefore not overwritten.
void JobWorker::EnterPhase(JobState state) {
    JobState current = app_.jobState.load();
    while (current != JobState::Interrupted &&
           !app_.jobState.compare_exchange_weak(current, state)) {
    }
}

void JobWorker::EndJob() {
    // Has no effect after a Stop, so a stopped job ends as Interrupted.
    EnterPhase(JobState::Completed);
    {
        std::lock_guard lock(mutex_);
        running = false;
        busy_ = false;
        // Runs with mutex_ held, so the notifier must be brief and must not call Busy, JobFailure
        // or a starter, which would lock the same mutex again. It should only pass the news on to
        // another thread.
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
    // With the lock taken, the old notifier is neither running nor called again once this returns,
    // so what it refers to may then be destroyed.
    std::lock_guard lock(mutex_);
    jobEnded_ = std::move(notify);
}

} // namespace sorvane
