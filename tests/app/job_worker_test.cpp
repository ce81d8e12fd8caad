// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/job_worker.h"
#include "results/column_sets.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>
#include <thread>

namespace sorvane {
namespace {

using namespace std::chrono_literals;
using testing::TempTree;

// The fixture runs a worker against one AppState and one ResultList. The tests read both back
// after WaitUntilIdle has returned, so that no running job changes them during the checks.
class JobWorkerTest : public ::testing::Test {
protected:
    // The columns go in before any job is posted, because the find tests read the rows back by
    // column index.
    void SetUp() override { list.InstallColumns(ColumnSetFor(JobMode::Find)); }

    // What the window does on a click: Searching, empty list, then the starter.
    void StartFind(const std::string& folder, const std::string& filter) {
        // An earlier job has to be left before the list is cleared, or its late rows could land in
        // the new one. A failed ASSERT here ends this helper, not the calling test.
        ASSERT_TRUE(worker->WaitUntilIdle(10s));
        app.jobState = JobState::Searching;
        list.Clear();
        worker->StartFind(folder, filter);
    }

    void WaitForEnd() { ASSERT_TRUE(worker->WaitUntilIdle(30s)); }

    AppState app;
    ResultList list;
    // Declared after app and list, so it is built last and destroyed first, while both objects it
    // was given still exist.
    std::unique_ptr<JobWorker> worker = std::make_unique<JobWorker>(app, list);
};

TEST_F(JobWorkerTest, FindWithoutMatchCompletesEmpty) {
    // The tree's one file ends in txt and the filter asks for jpg. A search that finds nothing
    // still ends Completed, not Interrupted.
    TempTree tree{{{"a.txt", 1}}};
    StartFind(tree.JobFolder(), "jpg");
    WaitForEnd();
    EXPECT_EQ(app.jobState, JobState::Completed);
    EXPECT_FALSE(worker->Running());
    EXPECT_EQ(list.RowCount(), 0);
}

TEST_F(JobWorkerTest, FindTakesSubfoldersFromTheSettingsWhenPosted) {
    TempTree tree{{{"a.jpg", 1}, {"sub/b.jpg", 1}}};
    // StartFind takes a folder and a filter but no subfolder choice, so this setting must be in
    // place before the job is posted.
    app.settings.All_Subfolders = 1;
    StartFind(tree.JobFolder(), "");
    WaitForEnd();
    EXPECT_EQ(list.RowCount(), 2);
    EXPECT_EQ(list.Cell(0, 0), "../a.jpg");
    EXPECT_EQ(app.jobState, JobState::Completed);
}

TEST_F(JobWorkerTest, StopKeepsTheRowsFoundSoFarAndEndsInterrupted) {
    std::vector<TempTree::File> files;
    // The remainder spreads the files over 100 folders of 200 each; file 250, for example, becomes
    // d50/f250. The number is large so that the stop lands while the search is still running.
    for (int i = 0; i < 20000; ++i)
        files.push_back({"d" + std::to_string(i % 100) + "/f" + std::to_string(i), 0});
    TempTree tree(files);
    app.settings.All_Subfolders = 1;
    StartFind(tree.JobFolder(), "");
    // Spins until the first row shows. Busy() ends the loop when the job finishes without a row,
    // so that case fails the checks below instead of hanging.
    while (list.RowCount() == 0 && worker->Busy())
        std::this_thread::yield();
    worker->Stop();
    WaitForEnd();
    const int rows = list.RowCount();
    EXPECT_EQ(app.jobState, JobState::Interrupted);
    EXPECT_GT(rows, 0);
    EXPECT_LT(rows, 20000);

    // A job posted right after the Stop starts only once the stopped one has been left, so
    // none of its rows land in the new list.
    TempTree small{{{"only.jpg", 1}}};
    StartFind(small.JobFolder(), "");
    WaitForEnd();
    ASSERT_EQ(list.RowCount(), 1);
    EXPECT_EQ(list.Cell(0, 0), "../only.jpg");
    EXPECT_EQ(app.jobState, JobState::Completed);
}

TEST_F(JobWorkerTest, StopBeforeTheWorkerStartsListsNothing) {
    TempTree tree{{{"a.jpg", 1}}};
    app.jobState = JobState::Searching;
    worker->StartFind(tree.JobFolder(), "");
    // Nothing waits between the post and the stop, so the worker may or may not have reached the
    // file. Zero or one row passes, but the state must be Interrupted either way.
    worker->Stop();
    WaitForEnd();
    EXPECT_EQ(app.jobState, JobState::Interrupted);
    EXPECT_LE(list.RowCount(), 1);
}

TEST_F(JobWorkerTest, StartersKeepEveryParameterOfTheirMode) {
    // The replacement comes before the text to find, and the numbers checked below (2, 5 and 3)
    // differ, so swapped arguments would show.
    worker->StartRename("/r/", "jpg", 1, 0, 1, "new", "old", 1, 2, "img", ".jpg", 5, 3);
    WaitForEnd();
    ASSERT_TRUE(std::holds_alternative<RenameParameters>(worker->Parameters()));
    const auto& rename = std::get<RenameParameters>(worker->Parameters());
    EXPECT_EQ(rename.options.replaceText, "new");
    EXPECT_EQ(rename.options.findText, "old");
    EXPECT_EQ(rename.sortKey, 2);
    EXPECT_EQ(rename.options.prefix, "img");
    EXPECT_EQ(rename.rangeBegin, 5);
    EXPECT_EQ(rename.options.padWidth, 3);
    worker->StartDownload("/d/", "<1..3>.jpg", "", "http://h/<1..3>.jpg", "<1..3>", 1, 3, 0);
    WaitForEnd();
    ASSERT_TRUE(std::holds_alternative<DownloadParameters>(worker->Parameters()));
    const auto& download = std::get<DownloadParameters>(worker->Parameters());
    EXPECT_EQ(download.rangeEnd, 3);
    EXPECT_EQ(download.padWidth, 0); // a job's record holds nothing of an earlier mode's
}

TEST_F(JobWorkerTest, LogsRegistrationAndUnregistration) {
    TempTree tree;
    AppState logged;
    // The log is attached before the worker is made, so that the registration line has somewhere
    // to go.
    ASSERT_TRUE(logged.activityLog.Attach(tree.Path("log.rtf")));
    int id = 0;
    {
        // The inner block destroys this worker before the log is closed, which lets its
        // unregistration still be written. The ID is copied out because it is needed after the
        // worker is gone.
        JobWorker other(logged, list);
        id = other.ThreadId();
    }
    logged.activityLog.Close();
    const std::string text = testing::ReadFile(tree.Path("log.rtf"));
    const size_t registered = text.find("Registered thread (ID " + std::to_string(id) + ")");
    const size_t unregistered = text.find("Unregistered thread (ID " + std::to_string(id) + ")");
    EXPECT_NE(registered, std::string::npos);
    EXPECT_NE(unregistered, std::string::npos);
    EXPECT_LT(registered, unregistered);
}

} // namespace
} // namespace sorvane
