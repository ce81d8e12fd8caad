// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/app_state.h"
#include "download/download_job.h"
#include "imaging/convert_job.h"
#include "rename/rename_job.h"
#include "results/find_job.h"
#include "results/result_list.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <variant>

namespace sorvane {

// One job as its starter posts it: the parameters of its mode, settings included.
using JobParameters = std::variant<FindParameters, RenameParameters, UndoParameters,
                                   ConvertParameters, DownloadParameters>;

// The one worker thread and the job it runs. The window posts a job through a starter and
// then only watches running, the job state and the result list.
class JobWorker {
public:
    JobWorker(AppState& app, ResultList& list);
    JobWorker(const JobWorker&) = delete;
    JobWorker& operator=(const JobWorker&) = delete;
    ~JobWorker();

    // A starter waits while the worker is still leaving a stopped job, then posts the new one
    // and returns at once.
    void StartFind(std::string folder, std::string filter, bool skipHidden = false);
    void StartRename(std::string folder, std::string filter, int lowerCase, int upperCase,
                     int findReplace, std::string replaceText, std::string findText,
                     int incremental, int sortKey, std::string prefix, std::string suffix,
                     int rangeBegin, int padWidth, std::shared_ptr<UndoLog> undoLog = nullptr,
                     RenameChoices choices = {});
    void StartConvert(std::string folder, std::string filter, int height, int width,
                      bool exactDimensions, int compression, int dpi, int skipIfNotSmaller,
                      ConvertOptions options = {});
    void StartDownload(std::string folder, std::string fileNamePattern, std::string filter,
                       std::string addressPattern, std::string rangeText, int rangeBegin,
                       int rangeEnd, int padWidth, DownloadChoices choices = {});

    // Gives the files renamed in the run that the undo log at path records their old names
    // back, as a Rename job of its own.
    // recordPath: where the undo keeps its own moves for a redo; removeJournal: the journal is
    // such a record, spent by this redo.
    void StartUndo(std::string path, std::string recordPath = {}, bool removeJournal = false);

    // Marks the job Interrupted, then clears running; the worker finishes the row in progress.
    void Stop();

    // True from a start until the job ends or is stopped.
    bool Running() const { return running.load(); }
    // True from a start until the worker has left the job, which after a Stop can be later
    // than running turning false. The list must not be cleared for a new job before then.
    bool Busy() const;
    // Waits until the worker is not busy; false when the time ran out first.
    bool WaitUntilIdle(std::chrono::milliseconds timeout) const;

    // Called on the worker thread each time it has left a job, so that a window can show the
    // end at once instead of at its next timer beat. Empty: no call.
    void SetJobEndNotifier(std::function<void()> notify);

    // Why the last job could not run at all (a save folder that cannot be made); empty when
    // it ran. Read it once the worker is idle.
    std::string JobFailure() const;

    // The last job posted; read it with std::get for its mode.
    const JobParameters& Parameters() const { return job_; }
    int ThreadId() const { return threadId_; }

    std::atomic<bool> running{false};

private:
    void Post(JobParameters job);
    SearchScope Scope(std::string folder, std::string filter) const;
    void Run();
    void RunJob();
    // Moves to a job phase unless the job was stopped: Stop's Interrupted is final.
    void EnterPhase(JobState state);
    void EndJob();

    AppState& app_;
    ResultList& list_;
    JobParameters job_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::function<void()> jobEnded_;
    std::string failure_;
    bool busy_ = false;
    bool quit_ = false;
    int threadId_ = 0;
    std::thread thread_; // last, so that everything it uses exists before it starts
};

} // namespace sorvane
