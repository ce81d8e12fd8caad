// SPDX-License-Identifier: GPL-3.0-or-later
// The live preview on a large folder: Rename mode with "Test run" checked and a finished
// preview on screen, then "photo" typed into the replace box (the find box holds "IMG"). From
// the last key: the pause before the test run starts, the time from its start until the rows
// in view are painted with their new names and until the whole list has them, and the
// longest stall of the event loop meanwhile.
// Usage: bench_live_preview FOLDER
#include "bench_clock.h"
#include "ui/controls.h"
#include "ui/main_app.h"
#include "ui/main_dialog.h"
#include "ui/result_model.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <chrono>
#include <cstdio>

using namespace sorvane;
using bench::Clock;
using bench::Ms;

namespace {

bool HasNewName(const ResultList& list, int row) {
    return row < list.RowCount() && list.Cell(row, 1).find("photo") != std::string::npos;
}

// Notes the first paint after which every row in view shows its new name, as current.
class RowsInViewPaint : public QObject {
public:
    RowsInViewPaint(QTreeView* view, const ResultList& list) : view_(view), list_(list) {
        view->viewport()->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen && Complete()) {
            seen = true;
            when = Clock::now();
        }
        return false;
    }
    bool seen = false;
    Clock::time_point when;

private:
    bool Complete() const {
        const auto* model = static_cast<ui::ResultModel*>(view_->model());
        if (model->Stale() || model->rowCount() == 0)
            return false;
        const int first = std::max(0, view_->indexAt(QPoint(1, 1)).row());
        const QModelIndex bottom = view_->indexAt(QPoint(1, view_->viewport()->height() - 2));
        const int last = bottom.isValid() ? bottom.row() : model->rowCount() - 1;
        for (int row = first; row <= last; ++row) {
            if (!HasNewName(list_, row))
                return false;
        }
        return true;
    }

    QTreeView* view_;
    const ResultList& list_;
};

// Runs the event loop until done() holds, and returns the longest time between two turns
// of a timer that asks to run every millisecond.
template <typename Done> double LongestStallUntil(Done done) {
    QTimer beat;
    beat.setTimerType(Qt::PreciseTimer);
    Clock::time_point last = Clock::now();
    double longest = 0;
    QObject::connect(&beat, &QTimer::timeout, [&] {
        const auto now = Clock::now();
        longest = std::max(longest, Ms(now - last));
        last = now;
    });
    beat.start(1);
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return std::max(longest, Ms(Clock::now() - last));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_live_preview FOLDER\n");
        return 2;
    }
    ui::MainApp application(argc, argv);
    AppState app;
    ResultList list;
    JobWorker worker(app, list);
    ui::MainDialog dialog(app, list, worker);
    dialog.confirmRun = [](const QString&) { return false; }; // nothing is ever renamed
    dialog.show();
    static_cast<QComboBox*>(dialog.Control(ui::kModeList))
        ->setCurrentIndex(static_cast<int>(JobMode::Rename));
    auto* testRun = static_cast<QCheckBox*>(dialog.Control(ui::kTestRun));
    if (!testRun->isChecked())
        testRun->click();
    static_cast<QCheckBox*>(dialog.Control(ui::kFindReplace))->setChecked(true);
    dialog.TextBox(ui::kFolder)->setText(argv[1]);
    dialog.TextBox(ui::kFindText)->setText("IMG");
    static_cast<QPushButton*>(dialog.Control(ui::kAction))->click();
    const auto idle = [&] { return !worker.Busy() && !dialog.PreviewPending(); };
    while (!idle())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const int rows = list.RowCount();

    RowsInViewPaint paint(dialog.ListView(), list);
    QLineEdit* replace = dialog.TextBox(ui::kReplaceText);
    for (const char letter : std::string("photo")) {
        replace->insert(QString(QChar(letter)));
        QCoreApplication::processEvents();
    }
    const auto lastKey = Clock::now();
    Clock::time_point whole, started;
    const double stall = LongestStallUntil([&] {
        if (started == Clock::time_point{} && worker.Busy())
            started = Clock::now();
        if (whole == Clock::time_point{} && idle() && HasNewName(list, rows - 1))
            whole = Clock::now();
        return whole != Clock::time_point{} && paint.seen;
    });
    std::printf("live preview of %d rows\n", rows);
    std::printf("last key to the start of the test run (the pause in typing): %.1f ms\n",
                Ms(started - lastKey));
    std::printf("start to the rows in view: %.1f ms (last key: %.1f ms)\n",
                Ms(paint.when - started), Ms(paint.when - lastKey));
    std::printf("start to the whole list: %.1f ms (last key: %.1f ms)\n", Ms(whole - started),
                Ms(whole - lastKey));
    std::printf("longest stall of the event loop: %.1f ms (goal at most 50 ms)\n", stall);
    return 0;
}
