// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/termination_watch.h"
#include "window_fixture.h"

#include <QTimer>
#include <csignal>

namespace sorvane::ui {
namespace {

using testing::TempTree;

// SIGTERM while the question before a real run is open cancels the question (nothing is
// renamed) and reaches the window.
TEST_F(WindowTest, SigtermEndsAnOpenQuestionAsCancelled) {
    const TempTree tree{{{"A.TXT", 1}}};
    bool terminated = false;
    const TerminationWatch watch([&] {
        CancelOpenDialogs(dialog.get());
        terminated = true;
    });
    dialog->confirmRun = nullptr; // the real question box
    SelectMode(JobMode::Rename);
    Check(kLowerCase)->setChecked(true);
    Check(kTestRun)->click();
    Edit(kFolder)->setText(QString::fromStdString(tree.Root()));
    QTimer::singleShot(0, [] { std::raise(SIGTERM); });
    Button(kAction)->click(); // returns once the question is gone
    EXPECT_TRUE(terminated);
    EXPECT_FALSE(worker.Busy());
    EXPECT_EQ(tree.Names(), (std::set<std::string>{"A.TXT"}));
}

} // namespace
} // namespace sorvane::ui
