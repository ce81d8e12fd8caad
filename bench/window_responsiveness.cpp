// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a large tree: time from the click to the first row painted, the longest gap
// between two status ticks while the Find runs, and the time from Stop to the idle look.
// Usage: bench_window FOLDER
#include "bench_clock.h"
#include "ui/controls.h"
#include "ui/main_app.h"
#include "ui/main_dialog.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <chrono>
#include <cstdio>

using namespace sorvane;
using bench::Clock;
using bench::Ms;

namespace {

// Notes the first paint of the list after it has rows.
class FirstPaint : public QObject {
public:
    // The filter goes on the viewport because that is the widget a QTreeView's rows are painted
    // on.
    FirstPaint(QTreeView* view) : view_(view) { view->viewport()->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        // The filter runs before the viewport handles the event, so the time is that of the
        // paint's start. Paints of an empty list don't count.
        if (event->type() == QEvent::Paint && !seen && view_->model()->rowCount() > 0) {
            seen = true;
            when = Clock::now();
        }
        // False passes the event on; true would swallow the paint.
        return false;
    }
    bool seen = false;
    Clock::time_point when;

private:
    QTreeView* view_;
};

struct Run {
    double firstRowMs = 0;
    double longestTickGapMs = 0;
    // Stays -1 when Stop was not clicked.
    double stopToIdleMs = -1;
    int rows = 0;
};

// One Find from the window; with stopAtRows > 0 Stop is clicked once that many rows show.
Run FindFromWindow(ui::MainDialog& dialog, JobWorker& worker, ResultList& list, const char* folder,
                   int stopAtRows) {
    Run run;
    FirstPaint paint(dialog.ListView());
    auto* action = static_cast<QPushButton*>(dialog.Control(ui::kAction));
    auto* status = static_cast<QLabel*>(dialog.Control(ui::kStatusLine));
    Clock::time_point lastTick, stopClicked;
    bool done = false;
    dialog.onStatusTick = [&] {
        const auto now = Clock::now();
        // The first gap counts from the click, as lastTick is set to that moment below.
        if (lastTick != Clock::time_point{})
            run.longestTickGapMs = std::max(run.longestTickGapMs, Ms(now - lastTick));
        lastTick = now;
        // An unset stopClicked keeps later ticks from clicking again: the same button starts the
        // Find and stops it.
        if (stopAtRows > 0 && stopClicked == Clock::time_point{} && list.RowCount() >= stopAtRows) {
            stopClicked = Clock::now();
            action->click();
            return;
        }
        // The worker being done is not enough: the button must be enabled and read "Find" again,
        // with its mnemonic mark removed ("&Find" becomes "Find"), and the status must have lost
        // its trailing dots.
        if (!worker.Busy() && action->isEnabled() && action->text().remove('&') == "Find" &&
            !status->text().endsWith("...")) {
            if (stopClicked != Clock::time_point{})
                run.stopToIdleMs = Ms(now - stopClicked);
            done = true;
        }
    };
    dialog.TextBox(ui::kFolder)->setText(folder);
    const auto clicked = Clock::now();
    lastTick = clicked;
    action->click();
    // Only a status tick sets done, so ticks must still come after the worker has finished.
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // The callback refers to locals of this function, while the dialog lives on into the next run.
    dialog.onStatusTick = nullptr;
    run.firstRowMs = paint.seen ? Ms(paint.when - clicked) : -1;
    run.rows = list.RowCount();
    return run;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_window FOLDER\n");
        return 2;
    }
    ui::MainApp application(argc, argv);
    AppState app;
    app.settings.All_Subfolders = 1;
    ResultList list;
    JobWorker worker(app, list);
    ui::MainDialog dialog(app, list, worker);
    static_cast<QCheckBox*>(dialog.Control(ui::kSubfolders))->setChecked(true);
    dialog.show();
    // Handles the events pending from show() first, so that they don't count towards the click.
    QCoreApplication::processEvents();

    const Run full = FindFromWindow(dialog, worker, list, argv[1], 0);
    std::printf("whole Find: %d rows\n", full.rows);
    std::printf("click to first row shown: %.1f ms (target under 100 ms)\n", full.firstRowMs);
    std::printf("longest gap between status ticks: %.1f ms (target under 400 ms)\n",
                full.longestTickGapMs);
    // Half of the whole run's rows: 1001 gives 500. With 0 or 1 rows the limit is 0, Stop is not
    // clicked and the time to idle prints as -1.
    const Run stopped = FindFromWindow(dialog, worker, list, argv[1], full.rows / 2);
    std::printf("Find stopped at %d rows: Stop to idle look %.1f ms, longest tick gap %.1f ms\n",
                stopped.rows, stopped.stopToIdleMs, stopped.longestTickGapMs);
    return 0;
}
