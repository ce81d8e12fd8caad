// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/convert_presets.h"
#include "settings/preset_book.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

namespace sorvane {
namespace {

using testing::ReadFile;
using testing::TempTree;
using testing::WriteFile;

std::vector<std::string> NamesOf(const std::vector<ConvertPreset>& presets) {
    std::vector<std::string> names;
    for (const ConvertPreset& preset : presets)
        names.push_back(preset.name);
    return names;
}

TEST(ConvertPresets, TheFileGivesBackEveryPresetAsWritten) {
    ConvertPreset framed{"Framed: 4:5 [large]", Settings{}};
    framed.values.Convert_Crop = "4:5";
    framed.values.Convert_Background = "#102030";
    framed.values.Convert_Width_x = 1;
    framed.values.Convert_Width = 2400;
    framed.values.Convert_Compression_x = 0; // a default that is ticked, left unticked
    framed.values.Convert_Rotate = 270;
    const ConvertPreset plain{"Nothing but defaults", Settings{}};
    const std::string text = PresetsText({framed, plain});
    EXPECT_NE(text.find("\n[Framed: 4:5 [large]]\nConvert_Width_x=1\nConvert_Width=2400\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("Convert_Height"), std::string::npos) << text; // defaults are left out
    std::string problem;
    EXPECT_EQ(ParsePresets(text, problem), (std::vector<ConvertPreset>{framed, plain}));
    EXPECT_EQ(problem, "");
}

TEST(ConvertPresets, OnlyConvertOptionsButTheFolderJoinAPreset) {
    Settings from;
    from.Convert_Sharpen = 1;
    from.Convert_Output = "/srv/out";
    from.Rename_Find = "IMG";
    from.Window_Width = 900;
    const Settings values = PresetValuesOf(from);
    EXPECT_EQ(values.Convert_Sharpen, 1);
    EXPECT_EQ(values.Convert_Output, "");
    EXPECT_EQ(values.Rename_Find, "");
    EXPECT_EQ(values.Window_Width, 0);

    Settings target = from;
    target.Convert_Sharpen = 0;
    target.Convert_Crop = "1:1";
    ApplyPreset({"p", values}, target);
    EXPECT_EQ(target.Convert_Sharpen, 1);
    EXPECT_EQ(target.Convert_Crop, ""); // the preset's default replaces it
    EXPECT_EQ(target.Convert_Output, "/srv/out");
    EXPECT_EQ(target.Rename_Find, "IMG");
}

TEST(ConvertPresets, ABrokenFileNamesItsLineAndGivesNothing) {
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {
        {"Convert_Width=10\n", "line 1: an option before the first \"[name]\""},
        {"# mine\n\n[a]\nConvert_Width=ten\n", "line 4: Convert_Width takes a whole number"},
        {"[a]\nConvert_Width=10x\n", "line 2: Convert_Width takes a whole number"},
        {"[a]\nRename_Find=x\n",
         "line 2: \"Rename_Find\" is no Convert option that a preset holds"},
        {"[a]\nConvert_Output=/tmp\n",
         "line 2: \"Convert_Output\" is no Convert option that a preset holds"},
        {"[a]\nsharpen\n", "line 2: neither \"[name]\" nor \"Key=value\""},
        {"[a]\n[b]\n[a]\n", "line 3: a second preset named \"a\""},
        {"[]\n", "line 1: a preset's name must stand alone between [ and ]"},
        {"[a] x\n", "line 1: a preset's name must stand alone between [ and ]"},
    };
    for (const auto& entry : cases) {
        std::string problem;
        EXPECT_TRUE(ParsePresets(entry.text, problem).empty()) << entry.text;
        EXPECT_EQ(problem, entry.problem) << entry.text;
    }
}

TEST(ConvertPresets, ThreeComeWithTheProgram) {
    EXPECT_EQ(NamesOf(ShippedPresets()),
              (std::vector<std::string>{"Web 1600 px", "Print 4:5 300 DPI", "Email 1024 px"}));
    EXPECT_EQ(ShippedPresets()[1].values.Convert_Crop, "4:5");
    EXPECT_EQ(ShippedPresets()[0].values.Convert_Width, 1600);
}

TEST(PresetBook, TheUsersPresetsJoinAndHideShippedOnesOfTheirName) {
    const TempTree tree;
    const std::string path = tree.Path("config/sorvane/presets.txt"); // no folder yet
    PresetBook book = PresetBook::Load(path);
    EXPECT_EQ(book.Problem(), "");
    EXPECT_EQ(NamesOf(book.All()), NamesOf(ShippedPresets()));

    ConvertPreset web{"Web 1600 px", Settings{}};
    web.values.Convert_Width_x = 1;
    web.values.Convert_Width = 1500;
    ConvertPreset mine{"Mine", Settings{}};
    mine.values.Convert_Rotate = 90;
    std::string problem;
    ASSERT_TRUE(book.Save(mine, problem)) << problem;
    ASSERT_TRUE(book.Save(web, problem)) << problem;

    const PresetBook again = PresetBook::Load(path);
    EXPECT_EQ(NamesOf(again.All()), (std::vector<std::string>{"Web 1600 px", "Print 4:5 300 DPI",
                                                              "Email 1024 px", "Mine"}));
    EXPECT_EQ(again.Find("Web 1600 px")->values.Convert_Width, 1500);
    EXPECT_TRUE(again.IsOwn("Web 1600 px"));
    EXPECT_FALSE(again.IsOwn("Email 1024 px"));
    EXPECT_EQ(again.Find("Mine")->values.Convert_Rotate, 90);

    ASSERT_TRUE(book.Delete("Web 1600 px", problem)) << problem;
    EXPECT_EQ(PresetBook::Load(path).Find("Web 1600 px")->values.Convert_Width, 1600);
    EXPECT_FALSE(book.Delete("Print 4:5 300 DPI", problem)); // shipped: nothing to delete
    EXPECT_FALSE(book.Save({" padded", Settings{}}, problem));
    EXPECT_EQ(NamesOf(PresetBook::Load(path).All()).size(), 4u);
}

TEST(PresetBook, ABrokenFileIsNeitherUsedNorWrittenOver) {
    const TempTree tree;
    const std::string path = tree.Path("presets.txt");
    const std::string broken = "[Mine]\nConvert_Width=1200\nConvert_Rotate=ninety\n";
    WriteFile(path, broken);
    PresetBook book = PresetBook::Load(path);
    EXPECT_EQ(book.Problem(), "The presets file " + path +
                                  " is not used, line 3: Convert_Rotate takes a whole number; "
                                  "it is left as it is until it is mended");
    EXPECT_EQ(NamesOf(book.All()), NamesOf(ShippedPresets()));
    std::string problem;
    EXPECT_FALSE(book.Save({"Other", Settings{}}, problem));
    EXPECT_EQ(problem, book.Problem());
    EXPECT_EQ(ReadFile(path), broken);
}

} // namespace
} // namespace sorvane
