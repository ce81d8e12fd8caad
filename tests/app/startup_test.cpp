#include "app/startup.h"
#include "settings/settings_file.h"
#include "support/temp_tree.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sorvane {
namespace {

using testing::TempTree;

TEST(StartUp, WritableProgramFolderHoldsTheSettings) {
    TempTree tree;
    EXPECT_EQ(SettingsFolderFor(tree.Root()), tree.Root());
}

TEST(StartUp, ReadOnlyProgramFolderUsesTheUserConfigurationFolder) {
    TempTree tree;
    const char* old = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", tree.Path("config").c_str(), 1);
    // A path below a regular file can never be written, even by root.
    testing::WriteFile(tree.Path("file"), "");
    EXPECT_EQ(SettingsFolderFor(tree.Path("file/bin")), tree.Path("config/sorvane"));
    EXPECT_TRUE(std::filesystem::is_directory(tree.Path("config/sorvane")));
    if (old)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

TEST(StartUp, ShutDownLogsClosesTheLogAndWritesTheSettings) {
    TempTree tree;
    AppState app;
    app.ConfigPath = tree.Path("config.dat");
    app.settings.All_Filter = "jpg png";
    ASSERT_TRUE(app.activityLog.Attach(tree.Path("log.rtf")));
    ShutDown(app);
    WriteLog(app.activityLog, 2, "after shutdown");
    EXPECT_EQ(LoadSettings(app.ConfigPath).All_Filter, "jpg png");
    const std::string log = testing::ReadFile(tree.Path("log.rtf"));
    EXPECT_NE(log.find("\\cf3\\f0 Closed down by user\\cf0\\f1\\par}"), std::string::npos) << log;
    EXPECT_EQ(log.find("after shutdown"), std::string::npos);
}

TEST(StartUp, ReadsTheSettingsBesideTheExecutable) {
    AppState app;
    const std::string before = std::filesystem::current_path();
    StartUp(app);
    const std::string folder = std::filesystem::current_path();
    std::filesystem::current_path(before);
    EXPECT_FALSE(app.ProgramFolder.empty());
    EXPECT_EQ(app.ConfigPath, folder + "/config.dat");
}

} // namespace
} // namespace sorvane
