// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"
#include "settings/settings_file.h"
#include "support/temp_tree.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace sorvane {
namespace {

using testing::TempTree;

// Sets XDG_CONFIG_HOME for the life of the object.
class ConfigHomeFor {
public:
    explicit ConfigHomeFor(const std::string& folder) {
        // The old value is copied into a string before setenv runs, since the pointer from getenv
        // may not outlive a change to the environment.
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            saved_ = old;
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    }
    // A variable that was not set before is removed again rather than left empty, so later tests
    // see the environment as it was.
    ~ConfigHomeFor() {
        if (saved_)
            setenv("XDG_CONFIG_HOME", saved_->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }

private:
    // Empty when the variable was not set at all, which differs from a variable set to an empty
    // string.
    std::optional<std::string> saved_;
};

TEST(StartUp, SettingsFolderFollowsHowTheProgramLies) {
    struct Case {
        const char* name;
        std::vector<TempTree::File> files;
        const char* programFolder;
        const char* expected; // relative to the tree
    };
    // A path below a regular file can never be written, even by root; share/sorvane beside
    // the bin folder marks an installed program, whose folder root can write.
    const Case cases[] = {
        {"build folder", {{"build/src/sorvane"}}, "build/src", "build/src"},
        {"read-only folder", {{"file"}}, "file/bin", "config/sorvane"},
        {"installed",
         {{"usr/bin/sorvane"}, {"usr/share/sorvane/sorvane-help.html"}},
         "usr/bin",
         "config/sorvane"},
    };
    for (const Case& c : cases) {
        TempTree tree(c.files);
        const ConfigHomeFor configHome(tree.Path("config"));
        EXPECT_EQ(SettingsFolderFor(tree.Path(c.programFolder)), tree.Path(c.expected)) << c.name;
        // No case lists a config folder among its files, so for the last two cases this shows that
        // SettingsFolderFor created config/sorvane itself.
        EXPECT_TRUE(std::filesystem::is_directory(tree.Path(c.expected))) << c.name;
    }
}

TEST(StartUp, ShutDownLogsClosesTheLogAndWritesTheSettings) {
    TempTree tree;
    AppState app;
    app.ConfigPath = tree.Path("config.dat");
    app.settings.All_Filter = "jpg png";
    ASSERT_TRUE(app.activityLog.Attach(tree.Path("log.rtf")));
    ShutDown(app);
    // Written after the shutdown on purpose: the text must not turn up in the file read below.
    WriteLog(app.activityLog, 2, "after shutdown");
    EXPECT_EQ(LoadSettings(app.ConfigPath).All_Filter, "jpg png");
    const std::string log = testing::ReadFile(tree.Path("log.rtf"));
    // The closing brace directly after the entry ends the RTF document, so the shutdown line must
    // be the last thing in the log.
    EXPECT_NE(log.find("\\cf3\\f0 Closed down by user\\cf0\\f1\\par}"), std::string::npos) << log;
    EXPECT_EQ(log.find("after shutdown"), std::string::npos);
}

TEST(StartUp, ReadsTheSettingsBesideTheExecutable) {
    AppState app;
    // StartUp changes the working directory of the whole process. The test notes where StartUp led
    // and goes back before its checks, so that other tests keep their own starting folder.
    const std::string before = std::filesystem::current_path();
    StartUp(app);
    const std::string folder = std::filesystem::current_path();
    std::filesystem::current_path(before);
    EXPECT_FALSE(app.ProgramFolder.empty());
    EXPECT_EQ(app.ConfigPath, folder + "/config.dat");
}

} // namespace
} // namespace sorvane
