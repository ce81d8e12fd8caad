// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"
#include "settings/settings_file.h"
#include "support/http_server.h"
#include "ui/download_options_dialog.h"
#include "window_fixture.h"

#include <QProgressBar>
#include <QSpinBox>
#include <QTest>
#include <filesystem>
#include <future>
#include <httplib.h>
#include <thread>
#include <tuple>

namespace sorvane::ui {
namespace {

using testing::ReadFile;
using testing::TempTree;
using testing::TestServer;

// Runs whole download jobs from the window against a local HTTP server and checks what the status
// line and the list show, what the worker was given and what lands on disk. StartDownload fills
// the boxes and presses the action button, and WaitForJob must return before results of a finished
// job are read. Two tests look at a job that is still running: they hold back a server answer,
// poll until the expected progress is there, and then let the transfer go on or stop it.
class DownloadWindowTest : public WindowTest {
protected:
    void StartDownload(const std::string& address, const std::string& folder) {
        // The mode is chosen before the boxes are filled, because Download keeps a save folder of
        // its own: a folder typed first would belong to the other modes and be swapped out here.
        SelectMode(JobMode::Download);
        Edit(kFolder)->setText(QString::fromStdString(folder));
        Edit(kAddress)->setText(QString::fromStdString(address));
        dialog->StatusTick(); // the option boxes reach the settings while no job runs
        Button(kAction)->click();
    }

    TestServer server;
    TempTree folder;
};

TEST_F(DownloadWindowTest, ASaveFolderThatCannotBeMadeIsSaidOnTheStatusLine) {
    server.Serve("/a.jpg", "a");
    // A plain file takes the name that the path needs for a folder, so making file/sub fails on
    // its own account and does not depend on access rights.
    testing::WriteFile(folder.Path("file"), "");
    const std::string blocked = folder.Path("file/sub") + "/";
    StartDownload(server.Url("/a.jpg"), blocked);
    WaitForJob();
    EXPECT_EQ(Status().toStdString(), "Cannot create the folder " + folder.Path("file/sub") +
                                          ": A file stands where a folder is needed");
    EXPECT_EQ(list.RowCount(), 0);
}

TEST_F(DownloadWindowTest, TheProgressBarShowsASeriesPartlyDoneAndGoesAtItsEnd) {
    std::promise<void> release;
    // The handler takes its own copy of the shared future, which a plain future would not allow.
    const std::shared_future<void> released = release.get_future().share();
    server.Serve("/p1.jpg", "one");
    server.Handle("/p2.jpg", [released](const httplib::Request&, httplib::Response& response) {
        released.wait_for(std::chrono::seconds(20)); // the test's end releases it in any case
        response.set_content("two", "image/jpeg");
    });
    server.Serve("/p3.jpg", "three");
    StartDownload(server.Url("/p<1..3>.jpg"), folder.Root());
    auto* bar = static_cast<QProgressBar*>(dialog->Control(kProgress));
    // While p2 is held back, p1 can be done and the series cannot, so the value can settle
    // strictly between 0 and the maximum. qWaitFor keeps the event loop turning between tries, and
    // the tick refreshes the bar from the job's progress.
    const bool partlyDone = QTest::qWaitFor([&] {
        dialog->StatusTick();
        return bar->isVisible() && bar->value() > 0 && bar->value() < bar->maximum();
    });
    // The release comes before WaitForJob, which would otherwise sit until the handler's 20
    // seconds are over. What was seen before it is kept in partlyDone, as the bar may move on from
    // here.
    release.set_value();
    EXPECT_TRUE(partlyDone) << "visible " << bar->isVisible() << ", " << bar->value() << " of "
                            << bar->maximum();
    WaitForJob();
    EXPECT_EQ(Status(), "Completed - 3 files");
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(DownloadWindowTest, AddressWithBackslashesIsFetchedWithSlashes) {
    server.Serve("/scans/p1.jpg", "one");
    server.Serve("/scans/p2.jpg", std::string(2048, 'x'));
    std::string typed = server.Url("\\scans\\p<1..2>.jpg");
    StartDownload(typed, folder.Root());
    WaitForJob();
    // std::get throws when the worker's last job was of another kind, so this line also proves
    // that a download ran.
    const auto& job = std::get<DownloadParameters>(worker.Parameters());
    EXPECT_EQ(job.addressPattern, server.Url("/scans/p<1..2>.jpg"));
    EXPECT_EQ(job.fileNamePattern, "p<1..2>.jpg");
    EXPECT_EQ(Edit(kAddress)->text().toStdString(), typed); // the box keeps what was typed
    EXPECT_EQ(Status(), "Completed - 2 files");
    ASSERT_EQ(dialog->Model()->rowCount(), 2);
    EXPECT_EQ(dialog->Model()->index(1, 0).data().toString(), "p2.jpg");
    // The 2048 bytes are exactly 2 times 1024, yet 3 is expected, so this figure is not a plain
    // rounding up.
    EXPECT_EQ(dialog->Model()->index(1, 1).data().toString(), "3");
    EXPECT_EQ(ReadFile(folder.Path("p1.jpg")), "one");
}

TEST_F(DownloadWindowTest, WwwAddressGetsItsSchemeInTheBox) {
    server.Serve("/www.p1.jpg", "one");
    const std::string typed = server.Url("/www.p<1..1>.jpg").substr(7); // "www." and no scheme
    StartDownload(typed, folder.Root());
    WaitForJob();
    // Here the box itself is rewritten, unlike the backslash case, where only the job's address is
    // changed.
    EXPECT_EQ(Edit(kAddress)->text().toStdString(), "http://" + typed);
    EXPECT_EQ(std::get<DownloadParameters>(worker.Parameters()).fileNamePattern, "www.p<1..1>.jpg");
    EXPECT_EQ(Status(), "Completed - 1 file");
}

TEST_F(DownloadWindowTest, ANumberFieldThatGivesNoSeriesIsSaidAndNothingStarts) {
    server.Serve("/p1.jpg", "one");
    StartDownload(server.Url("/p<1..1>.jpg"), folder.Root()); // a job whose status was shown
    WaitForJob();
    // The refusals below have to replace a status that was really shown, so the test stops if this
    // first job did not end well.
    ASSERT_EQ(Status(), "Completed - 1 file");
    const std::pair<const char*, const char*> cases[] = {
        {"/page<001..>.jpg", "The number field <001..> has no last number"},
        {"/a<5..1>.jpg", "The number field <5..1> counts down"},
        {"/page<a..c>.jpg", "The number field <a..c> is not a first and a last whole number"},
    };
    for (const auto& [path, said] : cases) {
        StartDownload(server.Url(path), folder.Root());
        // The refusal is made within the click itself, so the worker can be asked at once, without
        // a wait.
        EXPECT_FALSE(worker.Busy()) << path;
        // Said on the status line, and still there after the window's next beats.
        for (int beat = 0; beat < 2; ++beat) {
            dialog->StatusTick();
            EXPECT_TRUE(Status().startsWith(said)) << Status().toStdString();
        }
    }
    EXPECT_EQ(list.RowCount(), 1); // the last job's row stays
    // A field such as <a..c> taken as 0 would have asked for this name.
    EXPECT_EQ(server.Requests("/page0.jpg"), 0);
}

TEST_F(DownloadWindowTest, StatusShowsTheBytesAndStopEndsTheTransfer) {
    // Atomic, because the server's thread sets it and the test's thread reads it.
    std::atomic<bool> sent{false};
    server.Handle("/big.bin", [&](const httplib::Request&, httplib::Response& response) {
        // The length of 100 is promised up front, which is where the total in "[10 of 100]" comes
        // from; just ten bytes are ever sent.
        response.set_content_provider(100, "application/octet-stream",
                                      [&](size_t offset, size_t, httplib::DataSink& sink) {
                                          // Set before the bytes go out: the client may see
                                          // them before this thread runs on.
                                          sent = true;
                                          if (offset == 0)
                                              sink.write("0123456789", 10);
                                          // Holding here keeps the transfer unfinished while the
                                          // test looks at it and stops it. Returning false
                                          // afterwards ends the content short of its promised
                                          // length.
                                          server.Hold(std::chrono::seconds(30));
                                          return false;
                                      });
    });
    // Ticked before StartDownload, whose StatusTick carries the box to the settings that the job
    // is made from.
    Check(kRecurseLinks)->setChecked(true);
    StartDownload(server.Url("/big.bin"), folder.Root());
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The end time turns a transfer that never arrives into a failed check instead of a hang. No
    // window events run in this loop, so the status line changes only with the tick below.
    while (app.downloadProgress.received != 10 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(sent);
    EXPECT_TRUE(std::get<DownloadParameters>(worker.Parameters()).recurse);
    dialog->StatusTick();
    EXPECT_EQ(Status(), "Downloading... [10 of 100]");
    Button(kAction)->click(); // Stop
    WaitForJob();
    EXPECT_EQ(Status(), "Interrupted - 1 file - 1 failed"); // the transfer that was cut off
    // The ten bytes that did arrive must not stay behind as a partial file.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Root()));
}

TEST_F(DownloadWindowTest, TheOptionsDialogsChoicesReachTheJob) {
    server.Serve("/shots/p1.jpg", "one");
    server.Serve("/shots/p2.jpg", "two");
    SelectMode(JobMode::Download);
    // The hook answers in place of a user and has to be set before the button is clicked. Its
    // return value tells the window whether the choices count.
    dialog->runDownloadOptions = [](DownloadOptionsDialog& options) {
        options.ParallelBox()->setValue(1);
        options.RetriesBox()->setValue(7);
        options.UserAgentBox()->setText("Sorvane-Test/1.0");
        // With this on, /shots/p2.jpg is saved as shots/p2.jpg; in the backslash test,
        // /scans/p1.jpg goes straight into the save folder as p1.jpg.
        options.MirrorBox()->setChecked(true);
        options.accept();
        return options.result() == QDialog::Accepted;
    };
    Button(kDownloadOptions)->click();
    StartDownload(server.Url("/shots/p<1..2>.jpg"), folder.Root());
    WaitForJob();
    const DownloadChoices& choices = std::get<DownloadParameters>(worker.Parameters()).choices;
    EXPECT_EQ(std::tie(choices.parallel, choices.retries, choices.userAgent, choices.mirror),
              std::make_tuple(1, 7, std::string("Sorvane-Test/1.0"), true));
    EXPECT_EQ(server.LastUserAgent(), "Sorvane-Test/1.0");
    EXPECT_EQ(Status(), "Completed - 2 files");
    EXPECT_EQ(ReadFile(folder.Path("shots/p2.jpg")), "two"); // the address's folders kept
}

TEST_F(DownloadWindowTest, APasswordInTheAddressIsUsedButNeverWrittenToConfigDat) {
    server.Serve("/p1.jpg", "one");
    const std::string typed = "http://user:secret@" + server.Url("/p<1..1>.jpg").substr(7);
    StartDownload(typed, folder.Root());
    WaitForJob();
    EXPECT_EQ(std::get<DownloadParameters>(worker.Parameters()).addressPattern, typed);
    EXPECT_EQ(Status(), "Completed - 1 file");
    EXPECT_EQ(app.settings.Download_URL, typed); // the box's text, as typed

    // The path is set before ShutDown, which writes the settings to it, so the file read back lies
    // in the temporary folder.
    app.ConfigPath = folder.Path("config.dat");
    ShutDown(app);
    const std::string written = ReadFile(app.ConfigPath);
    EXPECT_EQ(written.find("secret"), std::string::npos);
    // Only the password and its colon are dropped: "user:secret@" becomes "user@", and the number
    // field stays as typed.
    EXPECT_EQ(LoadSettings(app.ConfigPath).Download_URL,
              "http://user@" + server.Url("/p<1..1>.jpg").substr(7));
}

} // namespace
} // namespace sorvane::ui
