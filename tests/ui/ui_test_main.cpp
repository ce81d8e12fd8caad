// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"
#include "platform/translation.h"
#include "ui/window_style.h"
#include "ui/window_translations.h"

#include <QApplication>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// The tests' screen: 1366 x 768 pixels of the desktop at any device pixel ratio that
// QT_SCALE_FACTOR sets, at 96 dots per inch. The offscreen platform reads it from a file.
std::filesystem::path WriteScreenFile() {
    const double ratio = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                             ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                             : 1.0;
    const auto device = [ratio](int pixels) { return std::lround(pixels * ratio); };
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("sorvane-ui-screen-" + std::to_string(getpid()) + ".json");
    std::ofstream(path) << R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": )"
                        << device(1366) << R"(, "height": )" << device(768)
                        << R"(, "logicalDpi": 96}]})";
    return path;
}

} // namespace

int main(int argc, char** argv) {
    const std::filesystem::path screen = WriteScreenFile();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screen.string()).c_str());
    // The window's own look, as on a desktop whose platform gives no theme.
    qunsetenv("QT_QPA_PLATFORMTHEME");
    QApplication application(argc, argv);
    std::filesystem::remove(screen);
    sorvane::ui::ApplyWindowLook(application);
    // The translations the programs of this build find beside them, in the language that the
    // test's environment names.
    sorvane::StartTranslations(sorvane::LocaleFolderFor(SORVANE_PROGRAM_FOLDER));
    sorvane::ui::InstallWindowTranslations(
        application, sorvane::ui::WindowTranslationsFolder(SORVANE_PROGRAM_FOLDER));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
