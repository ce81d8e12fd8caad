// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_file.h"
#include "support/temp_tree.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <tuple>
#include <unistd.h>

namespace sorvane {
namespace {

using testing::ReadFile;
using testing::TempTree;
using testing::WriteFile;

TEST(SettingsFile, MissingFileGivesTheDefaults) {
    TempTree tree;
    const Settings settings = LoadSettings(tree.Path("config.dat"));
    EXPECT_EQ(settings, Settings{});
    EXPECT_EQ(settings.Convert_Dimensions, 1);
    EXPECT_EQ(settings.Convert_Compression_x, 15);
    EXPECT_EQ(settings.Convert_DPI_x, 300);
    EXPECT_EQ(settings.All_Folder, "");
}

TEST(SettingsFile, WritesTheExactFormat) {
    Settings settings;
    settings.All_Folder = "/home/me/My Photos/";
    settings.Rename_Incremental = -1;
    const std::string expected = "1.06\r\n\r\n"
                                 "All_Folder\t\t\t/home/me/My:_:Photos/\r\n"
                                 "All_Filter\t\t\t:+:\r\n"
                                 "All_Subfolders\t\t0\r\n"
                                 "Rename_Lower_Case\t\t0\r\n"
                                 "Rename_Upper_Case\t\t0\r\n"
                                 "Rename_Find_Replace\t0\r\n"
                                 "Rename_Find\t\t\t:+:\r\n"
                                 "Rename_Replace\t\t:+:\r\n"
                                 "Rename_Incremental\t-1\r\n"
                                 "Rename_Incremental_x\t0\r\n"
                                 "Rename_Format\t\t:+:\r\n"
                                 "Convert_Width_x\t\t0\r\n"
                                 "Convert_Width\t\t0\r\n"
                                 "Convert_Height_x\t\t0\r\n"
                                 "Convert_Height\t\t0\r\n"
                                 "Convert_Dimensions\t1\r\n"
                                 "Convert_Compression_x\t15\r\n"
                                 "Convert_Compression\t15\r\n"
                                 "Convert_DPI_x\t\t300\r\n"
                                 "Convert_DPI\t\t\t300\r\n"
                                 "Convert_SizeCheck\t\t0\r\n"
                                 "Download_Recurse\t\t0\r\n"
                                 "Download_Overwrite\t0\r\n"
                                 "Download_URL\t\t:+:\r\n"
                                 "Download_Folder\t\t:+:\r\n"
                                 "Window_Left\t\t0\r\n"
                                 "Window_Top\t\t0\r\n"
                                 "Window_Width\t\t0\r\n"
                                 "Window_Height\t\t0\r\n"
                                 "Window_Maximized\t0\r\n";
    std::string recent;
    for (int n = 1; n <= 10; ++n)
        recent += "Recent_Folder_" + std::to_string(n) + "\t\t:+:\r\n";
    const std::string convertOptions = "Convert_Output\t\t:+:\r\n"
                                       "Convert_Format\t\t0\r\n"
                                       "Convert_Keep_Metadata\t0\r\n"
                                       "Convert_Strip_GPS\t0\r\n"
                                       "Convert_Keep_Dates\t0\r\n"
                                       "Convert_Replace_Original\t0\r\n";
    const std::string renameOptions = "Rename_Regex\t\t0\r\n"
                                      "Rename_Ignore_Case\t0\r\n"
                                      "Rename_Skip_Hidden\t1\r\n"
                                      "Rename_Number_Per_Folder\t0\r\n";
    const std::string downloadOptions = "Download_Retries\t3\r\n"
                                        "Download_Parallel\t4\r\n"
                                        "Download_Same_Host\t1\r\n"
                                        "Download_Max_Depth\t-1\r\n"
                                        "Download_No_Parent\t0\r\n"
                                        "Download_Ignore_Robots\t0\r\n"
                                        "Download_Wait\t\t:+:\r\n"
                                        "Download_Limit_Rate\t:+:\r\n"
                                        "Download_Mirror\t\t0\r\n"
                                        "Download_User_Agent\t:+:\r\n"
                                        "Download_Headers\t:+:\r\n"
                                        "Download_Referer\t:+:\r\n"
                                        "Download_Cookies\t:+:\r\n";
    const std::string laterOptions = "Convert_Existing\t0\r\n"
                                     "Convert_Crop\t\t:+:\r\n"
                                     "Convert_Crop_Focus\t0\r\n"
                                     "Convert_Rotate\t\t0\r\n"
                                     "Convert_Flip\t\t0\r\n"
                                     "Convert_Sharpen\t\t0\r\n"
                                     "Convert_Background\t:+:\r\n";
    const std::string findOptions = "Find_Extensions\t\t:+:\r\n"
                                    "Find_Glob\t\t:+:\r\n"
                                    "Find_Name_Regex\t\t:+:\r\n"
                                    "Find_Size\t\t:+:\r\n"
                                    "Find_Newer\t\t:+:\r\n"
                                    "Find_Older\t\t:+:\r\n"
                                    "Find_Types\t\t:+:\r\n"
                                    "Find_Exclude\t\t:+:\r\n";
    const std::string crawlOptions = "Download_Accept\t:+:\r\n"
                                     "Download_Reject\t:+:\r\n"
                                     "Download_Keep_Pages\t0\r\n"
                                     "Download_Follow_Pages\t0\r\n";
    const std::string caseOptions = "Rename_Word_Case\t0\r\n"
                                    "Rename_Extension_Case\t0\r\n"
                                    "Rename_On_Clash\t0\r\n";
    const std::string fetchOptions = "Download_Content_Disposition\t0\r\n"
                                     "Download_Newer_Only\t0\r\n"
                                     "Download_Remote_Time\t0\r\n"
                                     "Download_Checksums\t:+:\r\n";
    const std::string watermarkOptions = "Convert_Watermark_Text\t:+:\r\n"
                                         "Convert_Watermark_Image\t:+:\r\n"
                                         "Convert_Watermark_Position\t8\r\n"
                                         "Convert_Watermark_Opacity\t50\r\n"
                                         "Convert_Watermark_Size\t20\r\n"
                                         "Convert_Watermark_Font\t:+:\r\n"
                                         "Convert_Watermark_Color\t:+:\r\n";
    const std::string paneOption = "Window_Before_After\t0\r\n";
    EXPECT_EQ(SettingsFileText(settings), expected + recent + convertOptions + renameOptions +
                                              downloadOptions + laterOptions + findOptions +
                                              crawlOptions + caseOptions + fetchOptions +
                                              watermarkOptions + paneOption);
}

TEST(SettingsFile, TheAddressIsWrittenWithoutItsPassword) {
    Settings settings;
    settings.Download_URL = "http://user:secret@host/p<1..3>.jpg";
    const std::string text = SettingsFileText(settings);
    EXPECT_NE(text.find("\r\nDownload_URL\t\thttp://user@host/p<1..3>.jpg\r\n"), std::string::npos);
    EXPECT_EQ(text.find("secret"), std::string::npos);
    EXPECT_EQ(settings.Download_URL, "http://user:secret@host/p<1..3>.jpg");
}

TEST(SettingsFile, RoundTripsEveryField) {
    TempTree tree;
    Settings settings;
    settings.All_Folder = "/data/My Photos/";
    settings.All_Filter = "  ";
    settings.All_Subfolders = 1;
    settings.Rename_Find = "IMG ";
    settings.Rename_Replace = "holiday-";
    settings.Rename_Format = "pic <001> x";
    settings.Rename_Incremental = -1;
    settings.Convert_Width = -20;
    settings.Convert_DPI = 72;
    settings.Download_URL = "http://example.test/<1..9>.jpg";
    settings.Download_Folder = "/home/me/Downloads/";
    settings.Window_Left = -8;
    settings.Window_Width = 900;
    settings.Window_Maximized = 1;
    settings.Recent_Folder[0] = "/data/My Photos/";
    settings.Recent_Folder[9] = "/tmp/x/";
    settings.Convert_Output = "/data/Small Photos/";
    settings.Convert_Format = 6;
    settings.Convert_Keep_Metadata = 1;
    settings.Convert_Strip_GPS = 1;
    settings.Convert_Keep_Dates = 1;
    settings.Convert_Replace_Original = 1;
    settings.Download_Retries = 0;
    settings.Download_Parallel = 64;
    settings.Download_Same_Host = 0;
    settings.Download_Max_Depth = 5;
    settings.Download_No_Parent = 1;
    settings.Download_Ignore_Robots = 1;
    settings.Download_Wait = "0.5";
    settings.Download_Limit_Rate = "500K";
    settings.Download_Mirror = 1;
    settings.Download_User_Agent = "Mozilla/5.0 (X11; Linux x86_64)";
    settings.Download_Headers = "Accept-Language: de | X-Token: a|b";
    settings.Download_Referer = "https://example.test/gallery/";
    settings.Download_Cookies = "/home/me/my cookies.txt";
    settings.Convert_Existing = 2;
    settings.Convert_Crop = "16:9";
    settings.Convert_Crop_Focus = 1;
    settings.Convert_Rotate = 270;
    settings.Convert_Flip = 2;
    settings.Convert_Sharpen = 1;
    settings.Convert_Background = "#203040";
    settings.Find_Extensions = "jpg, png";
    settings.Find_Glob = "IMG_*";
    settings.Find_Name_Regex = "^a.*\\d$";
    settings.Find_Size = "+100K -2M";
    settings.Find_Newer = "2024-06-01";
    settings.Find_Older = "7d";
    settings.Find_Types = "f,l";
    settings.Find_Exclude = ".git,node_modules";
    settings.Rename_Word_Case = 1;
    settings.Rename_Extension_Case = 2;
    settings.Rename_On_Clash = 1;
    settings.Download_Content_Disposition = 1;
    settings.Download_Newer_Only = 1;
    settings.Download_Remote_Time = 1;
    settings.Download_Checksums = "https://example.org/SHA256SUMS";
    settings.Convert_Watermark_Text = "(c) 2026 Ana & Bo";
    settings.Convert_Watermark_Image = "/home/me/logo mark.png";
    settings.Convert_Watermark_Position = 4;
    settings.Convert_Watermark_Opacity = 35;
    settings.Convert_Watermark_Size = 12;
    settings.Convert_Watermark_Font = "DejaVu Sans Bold";
    settings.Convert_Watermark_Color = "#102030";
    settings.Window_Before_After = 1;
    ASSERT_TRUE(SaveSettings(tree.Path("config.dat"), settings));
    EXPECT_EQ(LoadSettings(tree.Path("config.dat")), settings);
}

TEST(SettingsFile, OddTextsReadBackAsTheTokensAllow) {
    TempTree tree;
    Settings settings;
    settings.All_Filter = "jpg\tpng";
    settings.Rename_Find = "Rename_Replace";
    settings.Rename_Replace = "ignored";
    settings.Rename_Format = std::string(200, 'a') + " " + std::string(100, 'b');
    ASSERT_TRUE(SaveSettings(tree.Path("config.dat"), settings));
    const Settings read = LoadSettings(tree.Path("config.dat"));
    EXPECT_EQ(read.All_Filter, "jpg");                // cut at the tab
    EXPECT_EQ(read.Rename_Replace, "Rename_Replace"); // lookup stops at Rename_Find's value
    // 250 encoded characters: 200 a's, ":_:" and 47 b's.
    EXPECT_EQ(read.Rename_Format, std::string(200, 'a') + " " + std::string(47, 'b'));
}

TEST(SettingsFile, KeysAreFoundAnywhereAndOnlyInTheirOwnCase) {
    TempTree tree;
    WriteFile(tree.Path("config.dat"),
              "Convert_DPI 72 All_Subfolders 1\nall_folder /x/ Convert_Width\t12px\n"
              "Convert_DPI 96\n");
    const Settings read = LoadSettings(tree.Path("config.dat"));
    EXPECT_EQ(read.Convert_DPI, 72);
    EXPECT_EQ(read.All_Subfolders, 1);
    EXPECT_EQ(read.All_Folder, "");
    EXPECT_EQ(read.Convert_Width, 12);
    EXPECT_EQ(read.Convert_DPI_x, 300);
    EXPECT_EQ(LookupSetting(tree.Path("config.dat"), "Convert_Width", "d"), "12px");
}

TEST(SettingsFile, AnOlderFileGivesDownloadTheSharedFolderAndTheWindowItsDefaults) {
    TempTree tree;
    const std::string path = tree.Path("config.dat");
    WriteFile(path, "1.06\r\n\r\nAll_Folder\t\t\t/photos/\r\nDownload_URL\t\t:+:\r\n");
    const Settings older = LoadSettings(path);
    EXPECT_EQ(older.All_Folder, "/photos/");
    EXPECT_EQ(older.Download_Folder, "/photos/");
    EXPECT_EQ(older.Window_Width, 0);
    EXPECT_EQ(older.Recent_Folder[0], "");
    EXPECT_EQ(older.Convert_Output, "");
    EXPECT_EQ(older.Convert_Format, 0);
    EXPECT_EQ(older.Convert_Keep_Metadata, 0);
    EXPECT_EQ(older.Convert_Replace_Original, 0);
    EXPECT_EQ(older.Convert_Existing, 0);
    EXPECT_EQ(std::tie(older.Convert_Crop, older.Convert_Crop_Focus, older.Convert_Rotate,
                       older.Convert_Flip, older.Convert_Sharpen, older.Convert_Background),
              std::make_tuple("", 0, 0, 0, 0, ""));
    EXPECT_EQ(older.Rename_Word_Case, 0);
    EXPECT_EQ(older.Rename_Extension_Case, 0);
    EXPECT_EQ(older.Rename_On_Clash, 0);
    EXPECT_EQ(std::tie(older.Download_Content_Disposition, older.Download_Newer_Only,
                       older.Download_Remote_Time),
              std::make_tuple(0, 0, 0));
    EXPECT_EQ(std::tie(older.Convert_Watermark_Text, older.Convert_Watermark_Image,
                       older.Convert_Watermark_Position, older.Convert_Watermark_Opacity,
                       older.Convert_Watermark_Size),
              std::make_tuple("", "", 8, 50, 20));
    EXPECT_EQ(older.Window_Before_After, 0);
    EXPECT_EQ(std::tie(older.Download_Retries, older.Download_Parallel, older.Download_Same_Host,
                       older.Download_Max_Depth, older.Download_No_Parent,
                       older.Download_Ignore_Robots, older.Download_Mirror),
              std::make_tuple(3, 4, 1, -1, 0, 0, 0));
    for (const std::string* text :
         {&older.Download_Wait, &older.Download_Limit_Rate, &older.Download_User_Agent,
          &older.Download_Headers, &older.Download_Referer, &older.Download_Cookies,
          &older.Find_Extensions, &older.Find_Glob, &older.Find_Name_Regex, &older.Find_Size,
          &older.Find_Newer, &older.Find_Older, &older.Find_Types, &older.Find_Exclude})
        EXPECT_EQ(*text, "");
    // Once the key is written, even empty, it is Download's own.
    WriteFile(path, "All_Folder /photos/ Download_Folder :+:");
    EXPECT_EQ(LoadSettings(path).Download_Folder, "");
}

TEST(SettingsFile, FailedSaveKeepsTheOldFile) {
    TempTree tree;
    const std::string path = tree.Path("config.dat");
    WriteFile(path, "All_Filter jpg");
    // A folder standing where the temporary file would go makes the write fail.
    std::filesystem::create_directory(path + ".new-" + std::to_string(getpid()));
    EXPECT_FALSE(SaveSettings(path, Settings{}));
    EXPECT_EQ(ReadFile(path), "All_Filter jpg");
}

} // namespace
} // namespace sorvane
