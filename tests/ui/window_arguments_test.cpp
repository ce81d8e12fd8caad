// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/temp_tree.h"
#include "ui/window_arguments.h"

#include <QDir>
#include <gtest/gtest.h>

namespace sorvane::ui {
namespace {

using sorvane::testing::TempTree;

TEST(WindowArguments, OneFolderGoesInTheBoxAnythingElseIsTheChosenSource) {
    TempTree tree{{{"photos/a.jpg", 1}, {"photos/b.jpg", 1}}};
    const std::string photos = tree.Path("photos");
    const std::string a = tree.Path("photos/a.jpg");
    const std::string b = tree.Path("photos/b.jpg");
    struct Case {
        std::vector<std::string> arguments;
        std::optional<JobMode> mode;
        std::string folder;
        std::vector<std::string> chosen;
    };
    const Case cases[] = {
        {{}, std::nullopt, "", {}},
        {{photos}, std::nullopt, photos, {}},
        {{"--rename", photos}, JobMode::Rename, photos, {}},
        // A file alone is chosen, not its folder: the user picked that one.
        {{a}, std::nullopt, "", {a}},
        // Several entries in their order, a folder among them too.
        {{"--convert", b, a, photos}, JobMode::Convert, "", {b, a, photos}},
        {{"--convert", "--find", b}, JobMode::Find, "", {b}},
        // A name that does not exist is kept, to show as a red row with its reason.
        {{"/no/such/place"}, std::nullopt, "", {"/no/such/place"}},
        {{"/no/such/place", photos}, std::nullopt, "", {"/no/such/place", photos}},
        // Options the window does not know are the toolkit's; after "--" every word is a name.
        {{"-x", "--rename", "--", "--rename"},
         JobMode::Rename,
         "",
         {QDir::currentPath().toStdString() + "/--rename"}},
        {{"/"}, std::nullopt, "/", {}},
        {{photos + "/../photos/./"}, std::nullopt, photos, {}},
    };
    for (const Case& c : cases) {
        const WindowArguments parsed = ParseWindowArguments(c.arguments);
        SCOPED_TRACE(c.arguments.empty() ? std::string("(none)") : c.arguments.back());
        EXPECT_EQ(parsed.mode, c.mode);
        EXPECT_EQ(parsed.folder, c.folder);
        EXPECT_EQ(parsed.chosen, c.chosen);
    }
}

TEST(WindowArguments, RelativeNamesAreTakenFromTheStartFolderByteForByte) {
    TempTree tree{{{"photos/a.jpg", 1}, {"bad\xff.jpg", 1}}};
    const QString before = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(tree.Root()));
    const WindowArguments folder = ParseWindowArguments({"photos"});
    const WindowArguments files = ParseWindowArguments({"bad\xff.jpg", "photos/a.jpg"});
    QDir::setCurrent(before);
    EXPECT_EQ(folder.folder, tree.Path("photos"));
    EXPECT_EQ(files.chosen,
              (std::vector<std::string>{tree.Path("bad\xff.jpg"), tree.Path("photos/a.jpg")}));
}

} // namespace
} // namespace sorvane::ui
