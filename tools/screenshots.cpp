// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the main window in each of its four modes to PNG files, for looking at the layout
// under a desktop's font, scale and theme, and for the screenshots of the AppStream file:
//   sorvane-screenshots OUTPUT_FOLDER [--folder DIR] [--font FAMILY POINTS] [--dark]
//                       [--maximized]
// With --folder, Find lists DIR and Rename shows a test run of lower-case names in it. The
// scale comes from QT_SCALE_FACTOR.
#include "ui/controls.h"
#include "ui/main_app.h"
#include "ui/main_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <cstring>
#include <string>

using namespace sorvane;

namespace {

// Turns the command line into settings, builds the real dialog with its worker and result list,
// then steps through the modes and saves a picture of each. Font and palette go onto the
// application before the dialog exists, so it is built with them. With a folder given, the first
// two modes also run a job before their picture is taken. The exit code is 2 for bad usage, 1 when
// a picture cannot be written and 0 otherwise.
struct Options {
    QString output;
    QString folder;
    QString fontFamily;
    int fontPoints = 0;
    bool dark = false;
    bool maximized = false;
};

// Returns false for an unknown option and also for one that lacks its values, because the length
// checks let it fall through to the last branch. With "out --font Sans", argc is 4 and i is 2, so
// i + 2 < argc fails and the usage text appears.
bool ParseOptions(int argc, char** argv, Options& options) {
    if (argc < 2)
        return false;
    options.output = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--folder" && i + 1 < argc) {
            options.folder = argv[++i];
        } else if (option == "--font" && i + 2 < argc) {
            options.fontFamily = argv[++i];
            options.fontPoints = std::atoi(argv[++i]);
        } else if (option == "--dark") {
            options.dark = true;
        } else if (option == "--maximized") {
            options.maximized = true;
        } else {
            return false;
        }
    }
    return true;
}

QPalette DarkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Base, QColor(0x23, 0x23, 0x23));
    dark.setColor(QPalette::AlternateBase, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Button, QColor(0x45, 0x45, 0x45));
    dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::ToolTipBase, QColor(0x45, 0x45, 0x45));
    dark.setColor(QPalette::ToolTipText, QColor(0xee, 0xee, 0xee));
    return dark;
}

// Presses the action button as a user would, waits up to 60 seconds for the worker, and only then
// ticks the status, so the tick sees the state after the wait.
void RunJob(ui::MainDialog& dialog, JobWorker& worker) {
    static_cast<QPushButton*>(dialog.Control(ui::kAction))->click();
    worker.WaitUntilIdle(std::chrono::seconds(60));
    dialog.StatusTick();
}

} // namespace

int main(int argc, char** argv) {
    ui::MainApp application(argc, argv);
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: sorvane-screenshots OUTPUT_FOLDER [--folder DIR] "
                             "[--font FAMILY POINTS] [--dark] [--maximized]\n");
        return 2;
    }
    if (!options.fontFamily.isEmpty())
        application.setFont(QFont(options.fontFamily, options.fontPoints));
    if (options.dark)
        application.setPalette(DarkPalette());
    // Locals are destroyed in reverse order, so the dialog goes first, then the worker, then the
    // list and state they were given. Keep this order.
    AppState app;
    ResultList list;
    JobWorker worker(app, list);
    ui::MainDialog dialog(app, list, worker);
    if (options.maximized)
        dialog.setWindowState(Qt::WindowMaximized);
    dialog.show();
    // Indexed by the mode list's position, so the order must match the combo box: index 1 selects
    // the second mode and writes rename.png.
    const char* names[] = {"find", "rename", "convert", "download"};
    auto* modes = static_cast<QComboBox*>(dialog.Control(ui::kModeList));
    for (int mode = 0; mode < 4; ++mode) {
        modes->setCurrentIndex(mode);
        if (!options.folder.isEmpty() && mode < 2) {
            dialog.TextBox(ui::kFolder)->setText(options.folder);
            if (mode == 1)
                static_cast<QCheckBox*>(dialog.Control(ui::kLowerCase))->setChecked(true);
            RunJob(dialog, worker);
        }
        // Runs the event loop briefly so that pending layout and paint events are handled before
        // the grab.
        QTest::qWait(50);
        const QString file = QString("%1/%2.png").arg(options.output, names[mode]);
        // save() takes the PNG format from the file suffix and does not create folders, so the
        // output folder must already exist. The first failure ends the run and leaves earlier
        // pictures in place.
        if (!dialog.grab().save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
