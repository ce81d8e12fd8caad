// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/job_worker.h"
#include "ui/window_arguments.h"

#include <QApplication>
#include <string>

namespace sorvane::ui {

// The application object: start-up, the run of the main window until it closes, shutdown.
class MainApp : public QApplication {
public:
    MainApp(int& argc, char** argv);

    // Reads the settings and runs the window until the user closes it.
    void InitInstance(AppState& app, ResultList& list, JobWorker& worker);
    // Logs the shutdown, closes the log and writes the settings; the process exit code.
    int ExitInstance(AppState& app);

private:
    WindowArguments arguments_; // what the command line named
};

} // namespace sorvane::ui
