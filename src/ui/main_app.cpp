// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_app.h"

#include "app/startup.h"
#include "platform/paths.h"
#include "platform/translation.h"
#include "ui/main_dialog.h"
#include "ui/termination_watch.h"
#include "ui/window_style.h"
#include "ui/window_translations.h"

namespace sorvane::ui {

MainApp::MainApp(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName("Sorvane");
    // Lets a Wayland desktop match the window to its menu entry and icon.
    setDesktopFileName("sorvane");
    // After QApplication, which sets the locale of every category from the environment.
    const std::string programFolder = ProgramFolderOf(ExecutablePath());
    StartTranslations(LocaleFolderFor(programFolder));
    InstallWindowTranslations(*this, WindowTranslationsFolder(programFolder));
    ApplyWindowLook(*this);
    // The toolkit has taken its own options out of argv; the rest are read as bytes, for a
    // file name need not be UTF-8.
    arguments_ = ParseWindowArguments(argc > 1 ? std::vector<std::string>(argv + 1, argv + argc)
                                               : std::vector<std::string>());
}

void MainApp::InitInstance(AppState& app, ResultList& list, JobWorker& worker) {
    StartUp(app);
    if (!arguments_.folder.empty())
        app.settings.All_Folder = arguments_.folder;
    MainDialog window(app, list, worker);
    window.OpenWith(arguments_);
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
