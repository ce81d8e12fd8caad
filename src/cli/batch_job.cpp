#include "cli/batch_job.h"

#include "app/status_text.h"
#include "cli/batch_output.h"
#include "cli/interrupt_watch.h"
#include "platform/paths.h"
#include "results/column_sets.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace sorvane {
namespace {

// Waits for the job's end. On a terminal the progress text of the status line is kept up
// to date in place.
void WaitForJob(JobWorker& worker, AppState& app) {
    const bool showProgress = isatty(STDERR_FILENO) == 1;
    while (!worker.WaitUntilIdle(std::chrono::milliseconds(250))) {
        if (!showProgress || !worker.Running())
            continue;
        if (const auto text =
                ProgressText(app.jobState, app.conversionTotals, app.downloadProgress))
            std::fprintf(stderr, "\r%s\x1b[K", text->c_str());
    }
    if (showProgress)
        std::fputs("\r\x1b[K", stderr);
}

// The rows, then the status text the window would show now.
void PrintResults(const ResultTable& table, const AppState& app, JobMode mode, bool json) {
    const std::string status = FinalStatusText(app.jobState, static_cast<int>(table.rows.size()),
                                               mode, app.conversionTotals);
    if (json) {
        PrintJsonRows(stdout, table.rows);
        PrintJsonStatus(stdout, status);
        return;
    }
    if (!table.rows.empty())
        PrintTable(stdout, table.columns, table.rows);
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", status.c_str());
}

// A skipped row is no failure. Rows that their job gives no status go by their light.
bool AnyFailed(const ResultTable& table) {
    return std::any_of(table.rows.begin(), table.rows.end(), [](const Row& row) {
        return row.status == RowStatus::Failed ||
               (row.status == RowStatus::None && row.light == StatusLight::Red);
    });
}

} // namespace

int UsageError(const std::string& message) {
    std::fprintf(stderr, "sorvane-batch: %s\nTry 'sorvane-batch --help'.\n", message.c_str());
    return 2;
}

int RunBatchJob(const BatchOptions& options, const BatchJob& job) {
    InterruptWatch interrupts;
    AppState app;
    if (!options.logFile.empty() && !app.activityLog.Attach(options.logFile)) {
        std::fprintf(stderr, "sorvane-batch: cannot write the log file %s\n",
                     options.logFile.c_str());
        return 2;
    }
    app.settings.All_Subfolders = options.subfolders ? 1 : 0;
    app.testRun = options.apply ? 0 : 1;
    if (job.configure)
        job.configure(app);
    const std::string folder = JobFolderText(options.folder);
    const bool readable = job.makesFolder || IsReadableFolder(AbsoluteFolderForm(folder));
    if (!readable)
        std::fprintf(stderr, "sorvane-batch: cannot read the folder %s\n", folder.c_str());

    ResultList list;
    list.InstallColumns(ColumnSetFor(job.mode));
    auto worker = std::make_unique<JobWorker>(app, list);
    interrupts.Watch([&] { worker->Stop(); });
    app.jobState = JobState::Searching;
    job.post(*worker, folder);
    if (interrupts.Interrupted()) // Ctrl-C came before the job was posted
        worker->Stop();
    WaitForJob(*worker, app);
    // A job that could not run at all has no rows to show, only its reason.
    if (const std::string failure = worker->JobFailure(); !failure.empty()) {
        interrupts.Unwatch(); // before worker goes, which the watch's Stop would use
        std::fprintf(stderr, "sorvane-batch: %s\n", failure.c_str());
        return 1;
    }

    const bool failed = list.Read([&](const ResultTable& table) {
        PrintResults(table, app, job.mode, options.json);
        return AnyFailed(table);
    });
    const bool interrupted = app.jobState == JobState::Interrupted;
    WriteLog(app.activityLog, 2, "Closed down by user");
    app.activityLog.Close();
    interrupts.Unwatch();
    worker.reset();
    if (interrupted)
        return 130;
    return readable && !failed ? 0 : 1;
}

} // namespace sorvane
