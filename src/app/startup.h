#pragma once

#include "app/app_state.h"

namespace sorvane {

// Start-up without the window: finds the program folder, chooses the folder that holds
// config.dat (the program folder, or the user's configuration folder when the program
// folder is read-only), makes it the current folder and reads the settings.
void StartUp(AppState& app);

// Shutdown: logs the closing entry, closes the log, then writes the settings.
void ShutDown(AppState& app);

// The folder for config.dat and temporary files, given the program folder.
std::string SettingsFolderFor(const std::string& programFolder);

} // namespace sorvane
