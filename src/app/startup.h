// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/app_state.h"

namespace sorvane {

// Start-up without the window: finds the program folder, chooses the folder that holds
// config.dat (see SettingsFolderFor), makes it the current folder and reads the settings.
void StartUp(AppState& app);

// Shutdown: logs the closing entry, closes the log, then writes the settings.
void ShutDown(AppState& app);

// The folder for config.dat and temporary files, given the program folder: the program
// folder itself when it is writable and the program is not installed, else the user's
// configuration folder.
std::string SettingsFolderFor(const std::string& programFolder);

// Where an installed program's data files (the help page) lie: share/sorvane beside the
// folder that holds the program.
std::string InstalledDataFolder(const std::string& programFolder);

// Where the message catalogues lie: locale/ beside the program in the build folder,
// share/locale when installed.
std::string LocaleFolderFor(const std::string& programFolder);

// Binds the messages of the user's language for the program that is running.
void StartTranslationsOfProgram();

} // namespace sorvane
