// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_app.h"

#include "app/startup.h"
#include "ui/folder_argument.h"
#include "ui/main_dialog.h"
#include "ui/termination_watch.h"
#include "ui/window_style.h"

namespace sorvane::ui {

MainApp::MainApp(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName("Sorvane");
    // Lets a Wayland desktop match the window to its menu entry and icon.
    setDesktopFileName("sorvane");
    ApplyWindowLook(*this);
    folderArgument_ = FolderFromArguments(arguments());
}

void MainApp::InitInstance(AppState& app, ResultList& list, JobWorker& worker) {
    StartUp(app);
    if (!folderArgument_.empty())
        app.settings.All_Folder = folderArgument_;
    MainDialog window(app, list, worker);
    const TerminationWatch termination([&window] {
        CancelOpenDialogs(&window);
        window.close();
    });
    window.show();
    exec();
}

int MainApp::ExitInstance(AppState& app) {
    ShutDown(app);
    return 0;
}

} // namespace sorvane::ui
