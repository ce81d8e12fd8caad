// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/batch_process.h"
#include "support/temp_tree.h"
#include "support/test_images.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace sorvane {
namespace {

using testing::ReadFile;
using testing::RunBatch;
using testing::TempTree;
using testing::WriteFile;
using testing::WriteTestImage;
using Lines = std::vector<std::string>;

// Each JSON row as "cell0|cell2|cell3 light" (the sizes vary with the encoder), then the
// status; every row must carry ten cells.
Lines Rows(const std::string& out) {
    Lines rows;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        // A line that is not valid JSON makes parse throw, so stray text on standard output fails
        // the test that called this.
        const auto object = nlohmann::json::parse(line);
        // The closing line carries no cells, and its status text goes into the result as it
        // stands. Callers rely on it being the last element.
        if (!object.contains("cells")) {
            rows.push_back(object["status"]);
            continue;
        }
        EXPECT_EQ(object["cells"].size(), 10u);
        // A converted image gives, for example, "a.jpg|640x480 -> 320x240|72 -> 300 2": name,
        // dimensions, DPI, then the light as a number. In these tests 0 goes with a skipped row, 1
        // with a converted one, 2 with a planned one and 3 with a failed one.
        rows.push_back(object["cells"][0].get<std::string>() + "|" +
                       object["cells"][2].get<std::string>() + "|" +
                       object["cells"][3].get<std::string>() + " " +
                       std::to_string(object["light"].get<int>()));
    }
    return rows;
}

// Takes off the last element, which is the closing status because the program prints it after the
// rows. Output without any line gives an empty list instead of popping from one.
Lines RowsOnly(const std::string& out) {
    Lines rows = Rows(out);
    if (!rows.empty())
        rows.pop_back();
    return rows;
}

// status is start followed by " (X vs Y KB)".
bool StatusWithSizes(const std::string& status, const std::string& start) {
    // substr throws when its start lies past the end, so the offset is capped at the length of
    // status. With the start "Completed - 2 files", the text "Completed - 2 files (20.00 vs 10.00
    // KB)" leaves " (20.00 vs 10.00 KB)" for the checks below.
    const std::string sizes = status.substr(std::min(start.size(), status.size()));
    return status.starts_with(start) && sizes.starts_with(" (") && sizes.ends_with(" KB)") &&
           sizes.find(" vs ") != std::string::npos;
}

TEST(BatchConvert, TestRunByDefaultThenApply) {
    const TempTree tree;
    WriteTestImage(tree.Path("a.jpg"), "jpeg", {.width = 640, .height = 480, .dpi = 72});
    // Has an image's ending but no image inside. It is listed with empty dimension and DPI cells,
    // and counts as skipped, not as failed.
    WriteFile(tree.Path("notes.jpg"), "text");
    const std::string original = ReadFile(tree.Path("a.jpg"));

    // There is no --apply, so this run only predicts. Width 320 is half of 640, which makes the
    // height 240, and the DPI goes to 300 although no --dpi was given.
    const auto preview = RunBatch({"convert", "--json", "--width", "320", tree.Root()});
    EXPECT_EQ(preview.exitCode, 0) << preview.err;
    EXPECT_EQ(RowsOnly(preview.out),
              (Lines{"a.jpg|640x480 -> 320x240|72 -> 300 2", "notes.jpg|| 0"}));
    EXPECT_TRUE(StatusWithSizes(Rows(preview.out).back(), "Completed - 2 files")) << preview.out;
    // The bytes are compared, not just the dimensions, so even a rewrite at the same size would
    // show.
    EXPECT_EQ(ReadFile(tree.Path("a.jpg")), original);

    // The same width in the form with an equals sign. Without --json the table goes to standard
    // output, while the status and the summary go to standard error.
    const auto applied = RunBatch({"convert", "--width=320", "--apply", tree.Root()});
    EXPECT_EQ(applied.exitCode, 0);
    // The first line of standard error is the status. The part before the line break is cut out
    // because StatusWithSizes wants the text to end in " KB)".
    EXPECT_TRUE(
        StatusWithSizes(applied.err.substr(0, applied.err.find('\n')), "Completed - 2 files"))
        << applied.err;
    EXPECT_TRUE(applied.err.ends_with("\nSummary: 1 done, 1 skipped\n")) << applied.err;
    EXPECT_TRUE(applied.out.starts_with("Status   File Name  Size (KB)")) << applied.out;
    EXPECT_NE(applied.out.find("Not an image"), std::string::npos);
    EXPECT_EQ(testing::ReadTestImage(tree.Path("a.jpg")).width, 320);
}

TEST(BatchConvert, OptionsMapToTheWindowsBoxes) {
    const TempTree tree;
    WriteTestImage(tree.Path("a.png"), "png", {.width = 640, .height = 480, .dpi = 72});
    WriteTestImage(tree.Path("sub/b.jpg"), "jpeg", {.width = 200, .height = 100});
    // With --exact the 4:3 image is forced to 2:1 instead of being fitted into the box. A DPI of 0
    // does not mean keeping the old value: the second image goes from 96 to 72.
    const auto exact = RunBatch({"convert", "--json", "--subfolders", "--width", "100", "--height",
                                 "50", "--exact", "--dpi", "0", tree.Root()});
    EXPECT_EQ(RowsOnly(exact.out), (Lines{"../a.png|640x480 -> 100x50|72 -> 72 2",
                                          "../sub/b.jpg|200x100 -> 100x50|96 -> 72 2"}));
    // "Max" never enlarges; a file not 1 KB smaller is skipped when asked.
    const auto max = RunBatch({"convert", "--json", "--filter", "png", "--width", "1000",
                               "--compression", "0", "--skip-if-not-smaller", tree.Root()});
    // The row of a skipped image shows its present dimensions and DPI without an arrow, and light
    // 0.
    EXPECT_EQ(RowsOnly(max.out), (Lines{"a.png|640x480|72 0"}));
}

TEST(BatchConvert, RedRowExitsWithOne) {
    const TempTree tree;
    WriteTestImage(tree.Path("good.jpg"), "jpeg", {.width = 300, .height = 200});
    const std::string jpeg = ReadFile(tree.Path("good.jpg"));
    // Half a JPEG still has its header, so the dimensions and DPI can be listed, but its picture
    // data breaks off and the conversion fails.
    WriteFile(tree.Path("cut.jpg"), jpeg.substr(0, jpeg.size() / 2));
    const auto result = RunBatch({"convert", "--json", "--apply", tree.Root()});
    // One failed row is enough for exit code 1, but it does not stop the run: good.jpg, listed
    // after it, is still converted.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(RowsOnly(result.out),
              (Lines{"cut.jpg|300x200|96 3", "good.jpg|300x200 -> 300x200|96 -> 300 1"}));
    // A conversion that fails must leave the file as it was, byte for byte.
    EXPECT_EQ(ReadFile(tree.Path("cut.jpg")), jpeg.substr(0, jpeg.size() / 2));
}

// A value an option cannot take is refused, with the reason, before any file is read.
TEST(BatchConvert, WrongOptionValuesExitWithTwoBeforeAnyWork) {
    const TempTree tree;
    WriteTestImage(tree.Path("a.jpg"), "jpeg", {});
    const std::string original = ReadFile(tree.Path("a.jpg"));
    struct Case {
        std::vector<std::string> options;
        std::string message;
    };
    // The table is built after the tree because its last case names a path inside it. A value with
    // a leading dash, such as -5, is still read as the value of the option before it and refused
    // for its range. 99999999999, too large for 32 bits, gets the same message as 150.
    const Case cases[] = {
        {{"--width", "wide"}, "option --width takes a whole number from 0 to 10000000"},
        {{"--width", "-5"}, "option --width takes a whole number from 0 to 10000000"},
        {{"--height="}, "option --height takes a whole number from 0 to 10000000"},
        {{"--height", "10000001"}, "option --height takes a whole number from 0 to 10000000"},
        {{"--dpi", "7.5"}, "option --dpi takes a whole number from 0 to 65535"},
        {{"--dpi", "-300"}, "option --dpi takes a whole number from 0 to 65535"},
        {{"--compression", "150"}, "option --compression takes a whole number from 0 to 100"},
        {{"--compression", "-1"}, "option --compression takes a whole number from 0 to 100"},
        {{"--compression", "99999999999"},
         "option --compression takes a whole number from 0 to 100"},
        {{"--quality", "80"}, "unknown option --quality"},
        {{"--format", "heic"},
         "option --format takes same, jpg, png, tif, bmp, gif, webp or avif, not 'heic'"},
        {{"--output="}, "option --output needs a folder"},
        {{"--existing", "keep"}, "option --existing takes skip, replace or rename, not 'keep'"},
        {{"--crop", "3x2"},
         "option --crop takes an aspect ratio such as 3:2 or a box such as "
         "1200x800+100+50, not '3x2'"},
        {{"--crop", "0:1"},
         "option --crop takes an aspect ratio such as 3:2 or a box such as "
         "1200x800+100+50, not '0:1'"},
        {{"--crop", "10x10+5"},
         "option --crop takes an aspect ratio such as 3:2 or a box such "
         "as 1200x800+100+50, not '10x10+5'"},
        {{"--crop", "0x10+0+0"},
         "option --crop takes an aspect ratio such as 3:2 or a box such "
         "as 1200x800+100+50, not '0x10+0+0'"},
        {{"--crop="},
         "option --crop takes an aspect ratio such as 3:2 or a box such as "
         "1200x800+100+50, not ''"},
        {{"--crop-focus", "face"}, "option --crop-focus takes centre or attention, not 'face'"},
        {{"--rotate", "45"}, "option --rotate takes 90, 180 or 270, not '45'"},
        {{"--flip", "diagonal"}, "option --flip takes horizontal or vertical, not 'diagonal'"},
        {{"--background", "#ffff"},
         "option --background takes a colour such as #ffffff or white, not '#ffff'"},
        {{"--watermark-text="}, "option --watermark-text needs a value"},
        {{"--watermark-font="}, "option --watermark-font needs a value"},
        {{"--watermark-position", "middle"},
         "option --watermark-position takes top-left, top, top-right, left, center, right, "
         "bottom-left, bottom or bottom-right, not 'middle'"},
        {{"--watermark-opacity", "101"},
         "option --watermark-opacity takes a whole number from 0 to 100"},
        {{"--watermark-size", "0"}, "option --watermark-size takes a whole number from 1 to 100"},
        {{"--watermark-color", "pink"},
         "option --watermark-color takes a colour such as #ffffff or white, not 'pink'"},
        {{"--watermark-image", tree.Path("missing.png")},
         "option --watermark-image: cannot read " + tree.Path("missing.png") +
             ": The file or its folder is gone"},
    };
    for (const Case& c : cases) {
        // With --apply and a real folder, a value that was let through by mistake would rewrite
        // a.jpg, which the comparison after the loop would show.
        std::vector<std::string> arguments = {"convert", "--apply"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back(tree.Root());
        const auto result = RunBatch(arguments);
        EXPECT_EQ(result.exitCode, 2) << c.options[0];
        // The whole of standard error is compared, so the refusal must be the single message
        // followed by the hint, with nothing before or after it.
        EXPECT_EQ(result.err,
                  std::string("sorvane-batch: ") + c.message + "\nTry 'sorvane-batch --help'.\n");
        EXPECT_EQ(result.out, "");
    }
    EXPECT_EQ(RunBatch({"convert", "--apply"}).exitCode, 2); // no folder
    // Read once after all the refused runs, so it covers every case of the table. It stands before
    // the next run because that one is accepted.
    EXPECT_EQ(ReadFile(tree.Path("a.jpg")), original);
    // The bounds themselves are taken.
    EXPECT_EQ(RunBatch({"convert", "--width", "0", "--height", "10000000", "--compression", "100",
                        "--dpi", "65535", tree.Root()})
                  .exitCode,
              0);
}

TEST(BatchConvert, ActionsReachEveryImage) {
    const TempTree tree;
    WriteTestImage(tree.Path("a.png"), "png", {.width = 64, .height = 48, .bands = 4});
    // The 64x48 image is cropped to the square 48x48, which a quarter turn leaves square, and
    // width 24 then gives 24x24. The result is a.jpg beside a.png because --format changes the
    // ending.
    const auto result =
        RunBatch({"convert", "--apply", "--format", "jpg", "--crop", "1:1", "--rotate", "90",
                  "--sharpen", "--width", "24", "--background", "#0000ff", tree.Root()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const testing::ReadBack back = testing::ReadTestImage(tree.Path("a.jpg"));
    EXPECT_EQ(back.width, 24);
    EXPECT_EQ(back.height, 24);
    // Turned a quarter clockwise, the clear left half is now the top, on blue.
    const std::vector<double> top = testing::PixelAt(tree.Path("a.jpg"), 12, 1);
    // JPEG has no transparency, so three bands must be left where the source had four, with the
    // clear part filled from --background.
    ASSERT_EQ(top.size(), 3u);
    // Bounds instead of exact values, because JPEG compression shifts colours a little: red must
    // be near 0 and blue near 255.
    EXPECT_LT(top[0], 40);
    EXPECT_GT(top[2], 215);
}

// A box that does not lie wholly inside an image is refused for that image alone, in the test
// run as in the real one.
TEST(BatchConvert, ACropBoxOutsideAnImageMakesItsRowRed) {
    const TempTree tree;
    // The box 32x24+16+12 reaches to 16 + 32 = 48 across and 12 + 24 = 36 down. That lies inside
    // 64x48 but goes past both edges of the 40x30 image below.
    WriteTestImage(tree.Path("large.png"), "png", {.width = 64, .height = 48});
    WriteTestImage(tree.Path("small.png"), "png", {.width = 40, .height = 30});
    // The test run has to come first: the real run crops large.png to 32x24, after which the same
    // box would no longer fit it.
    for (const bool apply : {false, true}) {
        std::vector<std::string> arguments = {"convert", "--json", "--crop", "32x24+16+12"};
        if (apply)
            arguments.push_back("--apply");
        arguments.push_back(tree.Root());
        const auto result = RunBatch(arguments);
        EXPECT_EQ(result.exitCode, 1) << apply;
        // The rows come in name order, so large.png is the first line and small.png the second.
        std::istringstream lines(result.out);
        std::string line;
        ASSERT_TRUE(std::getline(lines, line));
        EXPECT_EQ(nlohmann::json::parse(line)["cells"][2], "64x48 -> 32x24") << apply;
        ASSERT_TRUE(std::getline(lines, line));
        EXPECT_EQ(nlohmann::json::parse(line)["reason"],
                  "The crop box 32x24+16+12 does not fit inside the 40 x 30 image")
            << apply;
    }
    // Checked after both runs: the image that fits was cropped although the other one failed, and
    // the refused one kept its width.
    EXPECT_EQ(testing::ReadTestImage(tree.Path("large.png")).width, 32);
    EXPECT_EQ(testing::ReadTestImage(tree.Path("small.png")).width, 40);
}

// The options of a text watermark reach every image, in a test run's predicted size too.
TEST(BatchConvert, AWatermarkTextReachesEveryImage) {
    const TempTree tree;
    WriteTestImage(tree.Path("a.png"), "png", {.width = 300, .height = 200});
    const std::vector<std::string> options = {"convert",
                                              "--json",
                                              "--crop",
                                              "3:2",
                                              "--width",
                                              "150",
                                              "--sharpen",
                                              "--watermark-text",
                                              "(c) Ana",
                                              "--watermark-position",
                                              "bottom-left",
                                              "--watermark-size",
                                              "60",
                                              "--watermark-opacity",
                                              "100",
                                              "--watermark-color",
                                              "#ffffff",
                                              "--watermark-font",
                                              "DejaVu Sans Bold"};
    // The shared options hold no --apply, so this copy makes the test run, and the real run below
    // adds it. Both are thus checked with the same settings.
    std::vector<std::string> testRun = options;
    testRun.push_back(tree.Root());
    const auto preview = RunBatch(testRun);
    ASSERT_EQ(preview.exitCode, 0) << preview.err;
    // 300x200 is already 3:2, so the crop takes nothing away, and width 150 gives height 100.
    EXPECT_EQ(RowsOnly(preview.out), (Lines{"a.png|300x200 -> 150x100|96 -> 300 2"}));
    std::vector<std::string> apply = options;
    apply.insert(apply.end(), {"--apply", tree.Root()});
    ASSERT_EQ(RunBatch(apply).exitCode, 0);
    const testing::Pixels pixels = testing::ReadPixels(tree.Path("a.png"));
    // An ASSERT, because the loops below read pixels up to x = 149 and would run past a narrower
    // image.
    ASSERT_EQ(pixels.width, 150);
    int leftHalf = 0, rightHalf = 0;
    for (int y = 50; y < 100; ++y) {
        for (int x = 0; x < 150; ++x) {
            const unsigned char* pixel = pixels.At(x, y);
            // White means that all three channels are above 230, which leaves room for blended
            // letter edges and keeps out colours that are bright in one channel alone. Only the
            // lower half is searched, split at x = 75.
            if (pixel[0] > 230 && pixel[1] > 230 && pixel[2] > 230)
                ++(x < 75 ? leftHalf : rightHalf);
        }
    }
    EXPECT_GT(leftHalf, 20); // white letters, where the image has no white
    // A comparison rather than a demand for no white on the right, since text this large may run
    // across the middle.
    EXPECT_GT(leftHalf, rightHalf);
    // Nothing at the top.
    for (int x = 0; x < 150; ++x)
        EXPECT_LT(pixels.At(x, 10)[2], 200) << x;
}

TEST(BatchConvert, OutputFolderAndFormatLeaveTheOriginals) {
    // Two separate trees, so that nothing written to the output can touch a source file.
    const TempTree tree, output;
    WriteTestImage(tree.Path("sub/a.jpg"), "jpeg", {.width = 300, .height = 200});
    const std::string original = ReadFile(tree.Path("sub/a.jpg"));
    const auto result =
        RunBatch({"convert", "--subfolders", "--width", "150", "--format", "webp", "--output",
                  output.Root(), "--keep-dates", "--apply", tree.Root()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(ReadFile(tree.Path("sub/a.jpg")), original);
    // The subfolder is repeated under the output folder, and the ending follows the new format:
    // sub/a.jpg becomes sub/a.webp.
    EXPECT_EQ(testing::ReadTestImage(output.Path("sub/a.webp")).width, 150);
}

// The same convert into the same output folder again skips every image, from its name alone:
// a damaged image already there is not even decoded.
TEST(BatchConvert, ASecondRunIntoTheSameOutputFolderSkips) {
    const TempTree tree, output;
    WriteTestImage(tree.Path("a.jpg"), "jpeg", {.width = 300, .height = 200});
    WriteTestImage(tree.Path("sub/b.png"), "png", {});
    const std::vector<std::string> convert = {"convert",     "--json",  "--subfolders",
                                              "--width",     "150",     "--output",
                                              output.Root(), "--apply", tree.Root()};
    // The first run fills the output folder. The second one uses the same arguments, so what
    // differs comes from the files already there.
    ASSERT_EQ(RunBatch(convert).exitCode, 0);
    const std::string first = ReadFile(output.Path("a.jpg"));
    const std::string jpeg = ReadFile(tree.Path("a.jpg"));
    // This source cannot be decoded, and a file of the same name waits in the output folder. Had
    // the second run opened the source, its row would have failed and the exit code would be 1
    // instead of 0.
    WriteFile(tree.Path("cut.jpg"), jpeg.substr(0, jpeg.size() / 2));
    WriteFile(output.Path("cut.jpg"), "the user's own file");

    const auto again = RunBatch(convert);
    EXPECT_EQ(again.exitCode, 0) << again.err;
    std::istringstream lines(again.out);
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);) {
        const auto row = nlohmann::json::parse(line);
        // The closing status has no cells and is passed over, which leaves the rows alone for the
        // comparison.
        if (row.contains("cells"))
            rows.push_back(row["cells"][0].get<std::string>() + "|" +
                           row["status"].get<std::string>() + "|" +
                           row["reason"].get<std::string>());
    }
    EXPECT_EQ(rows,
              (Lines{"../a.jpg|skipped|A file named a.jpg is already there: left as it is",
                     "../cut.jpg|skipped|A file named cut.jpg is already there: left as it is",
                     "../sub/b.png|skipped|A file named b.png is already there: left as it "
                     "is"}));
    EXPECT_EQ(ReadFile(output.Path("a.jpg")), first);
    EXPECT_EQ(ReadFile(output.Path("cut.jpg")), "the user's own file");

    // Asked to, they take numbered names beside the files there.
    std::vector<std::string> renaming = convert;
    // Inserted at position 1, right after the word convert, so that the folder stays the last
    // argument.
    renaming.insert(renaming.begin() + 1, {"--existing", "rename", "--filter", "a.jpg"});
    EXPECT_EQ(RunBatch(renaming).exitCode, 0);
    EXPECT_EQ(testing::ReadTestImage(output.Path("a (2).jpg")).width, 150);
    // The renaming run must add its file beside the old one, so a.jpg still has the bytes of the
    // first run.
    EXPECT_EQ(ReadFile(output.Path("a.jpg")), first);
}

// A link under the output folder is never followed: its row fails, in the test run as in the
// real one, and nothing lands where it leads.
TEST(BatchConvert, ALinkUnderTheOutputFolderIsNotFollowed) {
    const TempTree tree, output, elsewhere;
    WriteTestImage(tree.Path("sub/a.jpg"), "jpeg", {});
    WriteTestImage(tree.Path("b.jpg"), "jpeg", {});
    // The image sub/a.jpg would be written to sub in the output folder, and that name is now a
    // link into a third tree. Anything that follows it shows up there.
    std::filesystem::create_directory_symlink(elsewhere.Root(), output.Path("sub"));
    // The first turn just repeats --json and so stays a test run; the second adds --apply. Both
    // must report the same failure.
    for (const char* run : {"--json", "--apply"}) {
        const auto result = RunBatch(
            {"convert", "--json", run, "--subfolders", "--output", output.Root(), tree.Root()});
        EXPECT_EQ(result.exitCode, 1) << run;
        std::istringstream lines(result.out);
        std::string line;
        std::getline(lines, line); // b.jpg
        std::getline(lines, line);
        const auto row = nlohmann::json::parse(line);
        EXPECT_EQ(row["cells"][0], "../sub/a.jpg");
        EXPECT_EQ(row["status"], "failed");
        // The reason names the link itself, not the folder it leads to.
        EXPECT_EQ(row["reason"], "Not a folder: " + output.Path("sub")) << run;
        EXPECT_TRUE(std::filesystem::is_empty(elsewhere.Root())) << run;
    }
    // Written by the second turn. This image goes straight into the output folder and does not
    // pass the link, so the other row's failure does not hold it back.
    EXPECT_TRUE(std::filesystem::exists(output.Path("b.jpg")));
}

TEST(BatchConvert, WithoutItsImageModuleConvertRowsSayWhyAndOtherModesWork) {
#ifdef SORVANE_SANITIZED_TESTS
    // Such a program carries the code inside itself, so copying it away from the module would not
    // take the module from it, and the test would have nothing to show.
    GTEST_SKIP() << "a sanitized sorvane-batch links the module's code";
#endif
    TempTree program, tree;
    // The program is copied alone into a fresh folder, so no module lies beside it.
    std::filesystem::copy_file(SORVANE_BATCH, program.Path("sorvane-batch"));
    // The execute bit is added to whatever permissions the copy has, since the test starts it as a
    // program.
    std::filesystem::permissions(program.Path("sorvane-batch"), std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    WriteTestImage(tree.Path("a.png"), "png", {.width = 8, .height = 8});
    const std::string alone = program.Path("sorvane-batch");
    const auto convert = testing::RunBatchProgram(alone, {"convert", "--json", tree.Root()});
    EXPECT_EQ(convert.exitCode, 1);
    // Only the first line is parsed: it is the row of the single image, and the status after it is
    // a JSON object of its own.
    const auto row = nlohmann::json::parse(convert.out.substr(0, convert.out.find('\n')));
    EXPECT_EQ(row["status"], "failed");
    EXPECT_EQ(row["reason"], "The image module libsorvane-imaging.so could not be loaded (not "
                             "found); Convert needs it");
    // A search does not need the image module, so its absence must not keep the program from
    // starting or change the exit code here.
    EXPECT_EQ(testing::RunBatchProgram(alone, {"find", tree.Root()}).exitCode, 0);
}

} // namespace
} // namespace sorvane
