// SPDX-License-Identifier: GPL-3.0-or-later
#include "opened_files.h"
#include "window_fixture.h"

#include <cstdlib>
#include <filesystem>

namespace sorvane::ui {
namespace {

using testing::TempTree;

// Clicks "More info" with the program placed in different folders and compares the file the window
// asks for with the help page expected there. PagesOpenedFrom sets the folder and catches the file
// links of one click; SameFile then wants exactly one path, leading to the expected page.
class MoreInfo : public WindowTest {
protected:
    // The pages a click on "More info" opens when the program lies in programFolder.
    std::vector<std::string> PagesOpenedFrom(const std::string& programFolder) {
        // Must exist before the click, as it catches file links only while it lives.
        OpenedFiles opened;
        app.ProgramFolder = programFolder;
        Button(kMoreInfo)->click();
        return opened.paths;
    }
};

bool SameFile(const std::vector<std::string>& opened, const std::string& expected) {
    // Compares the files and not the spelling, so a path with ".." in it passes. The size is
    // tested first because opened[0] needs an entry.
    return opened.size() == 1 && std::filesystem::equivalent(opened[0], expected);
}

TEST_F(MoreInfo, OpensTheHelpPageBesideTheProgramOrUnderShare) {
    TempTree tree({{"build/src/sorvane"},
                   {"build/src/sorvane-help.html"},
                   {"usr/bin/sorvane"},
                   {"usr/share/sorvane/sorvane-help.html"},
                   {"bare/bin/sorvane"}});
    EXPECT_TRUE(SameFile(PagesOpenedFrom(tree.Path("build/src")),
                         tree.Path("build/src/sorvane-help.html")));
    EXPECT_TRUE(SameFile(PagesOpenedFrom(tree.Path("usr/bin")),
                         tree.Path("usr/share/sorvane/sorvane-help.html")));
    EXPECT_TRUE(PagesOpenedFrom(tree.Path("bare/bin")).empty());
}

// Run by tests/package/check-package.sh with the usr folder of the unpacked package.
TEST_F(MoreInfo, OpensTheHelpPageOfAnUnpackedPackage) {
    const char* prefix = std::getenv("SORVANE_UNPACKED_PREFIX");
    if (prefix == nullptr)
        GTEST_SKIP() << "SORVANE_UNPACKED_PREFIX names no unpacked package";
    const std::string usr = prefix;
    EXPECT_TRUE(SameFile(PagesOpenedFrom(usr + "/bin"), usr + "/share/sorvane/sorvane-help.html"));
}

} // namespace
} // namespace sorvane::ui
