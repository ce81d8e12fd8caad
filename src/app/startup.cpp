// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"

#include "platform/paths.h"
#include "platform/translation.h"
#include "settings/settings_file.h"

#include <cstdlib>
#include <unistd.h>

namespace sorvane {

std::string InstalledDataFolder(const std::string& programFolder) {
    return programFolder + "/../share/sorvane";
}

std::string LocaleFolderFor(const std::string& programFolder) {
    const std::string beside = programFolder + "/locale";
    return IsReadableFolder(beside) ? beside : programFolder + "/../share/locale";
}

void StartTranslationsOfProgram() {
    StartTranslations(LocaleFolderFor(ProgramFolderOf(ExecutablePath())));
}

std::string SettingsFolderFor(const std::string& programFolder) {
    // An installed program keeps the settings out of its own folder even where that folder
    // can be written, as /usr/bin can by root.
    const bool installed = IsReadableFolder(InstalledDataFolder(programFolder));
    if (!installed && IsWritableFolder(programFolder))
        return programFolder;
    std::string base = XdgBaseFolder("XDG_CONFIG_HOME", "/.config");
    std::string folder = (base.empty() ? std::string("/tmp") : base) + "/sorvane";
    MakeFolders(folder);
    return folder;
}

void StartUp(AppState& app) {
    app.ProgramFolder = ProgramFolderOf(ExecutablePath());
    const std::string settingsFolder = SettingsFolderFor(app.ProgramFolder);
    // Relative names such as the download's temporary file land in this folder. A folder
    // that cannot be entered leaves the current folder as it is.
    if (chdir(settingsFolder.empty() ? "/" : settingsFolder.c_str()) != 0) {
    }
    app.ConfigPath = settingsFolder + "/config.dat";
    app.settings = LoadSettings(app.ConfigPath);
}

void ShutDown(AppState& app) {
    WriteLog(app.activityLog, 2, "Closed down by user");
    app.activityLog.Close();
    SaveSettings(app.ConfigPath, app.settings);
}

} // namespace sorvane
