#pragma once

#include "app/app_state.h"
#include "results/result_list.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace sorvane {

class UndoLog;

// Every parameter of a job. A starter writes the members of its mode; the others keep the
// values of an earlier job.
struct JobParameters {
    bool exactDimensions = false;
    std::string filter;
    std::string folder; // ends with "/"
    std::string fileNamePattern;
    std::string addressPattern;
    std::string rangeText;
    std::string prefix;
    std::string suffix;
    std::string replaceText;
    std::string findText;
    int lowerCase = 0;
    int upperCase = 0;
    int findReplace = 0;
    int incremental = 0;
    int sortKey = 0;
    int height = 0;
    int width = 0;
    int compression = 0;
    int dpi = 0;
    int skipIfNotSmaller = 0;
    int rangeBegin = 0;
    int rangeEnd = 0;
    int padWidth = 0;
    JobMode mode = JobMode::Find;
    // Rename: where each rename is recorded for an undo; a real run without one records to a
    // new journal in the user's undo history.
    std::shared_ptr<UndoLog> undoLog;
    // Rename: the undo log whose files get their old names back instead of a rename; none
    // when empty.
    std::string undoPath;
    // Settings that jobs read while they run, taken when the job is posted: the window only
    // changes them while no job runs.
    bool includeSubfolders = false;
    bool recurseLinks = false;
    bool overwriteFiles = false;
};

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
    void StartFind(std::string folder, std::string filter);
    void StartRename(std::string folder, std::string filter, int lowerCase, int upperCase,
                     int findReplace, std::string replaceText, std::string findText,
                     int incremental, int sortKey, std::string prefix, std::string suffix,
                     int rangeBegin, int padWidth, std::shared_ptr<UndoLog> undoLog = nullptr);
    void StartConvert(std::string folder, std::string filter, int height, int width,
                      bool exactDimensions, int compression, int dpi, int skipIfNotSmaller);
    void StartDownload(std::string folder, std::string fileNamePattern, std::string filter,
                       std::string addressPattern, std::string rangeText, int rangeBegin,
                       int rangeEnd, int padWidth);

    // Gives the files renamed in the run that the undo log at path records their old names
    // back, as a Rename job of its own.
    void StartUndo(std::string path);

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

    const JobParameters& Parameters() const { return job_; }
    int ThreadId() const { return threadId_; }

    std::atomic<bool> running{false};

private:
    template <typename Fill> void Post(JobMode mode, Fill&& fill);
    void Run();
    void RunJob();
    void RunRename();
    void RunUndo();
    void RunConvert();
    std::string RunDownload();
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
