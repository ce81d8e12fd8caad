// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/convert_step.h"
#include "results/column_sets.h"
#include "results/row_outcome.h"
#include "results/search_folder.h"
#include "support/temp_tree.h"
#include "support/test_images.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sorvane {
namespace {

using testing::ReadFile;
using testing::TempTree;
using testing::WriteFile;
using testing::WriteTestImage;
using Lines = std::vector<std::string>;

// Each row of a pass over folder (which ends with "/") as "name|status|reason".
Lines StatusesAfterPass(const std::string& folder, const ConvertSettings& settings) {
    // list, totals and job are locals that the search callback and ConvertRows work on by
    // reference, so they are declared ahead of both calls and outlive them.
    ResultList list;
    list.InstallColumns(ColumnSetFor(JobMode::Convert));
    ConversionTotals totals;
    ConvertJob job{list, folder, false, settings, totals};
    const std::atomic<bool> running{true};
    // The search hands a row's number to ConvertStep while it is still running, and ConvertRows
    // then goes on with the same job. The rows are copied after both have returned, so the text
    // shows how they ended.
    SearchFolder({list, "", false, false, running, [&](int row) { ConvertStep(job, row, true); }},
                 folder);
    ConvertRows(job, running);
    Lines rows;
    for (const Row& row : list.CopyRows(0, list.RowCount()))
        rows.push_back(std::string(row.Cell(0)) + "|" + std::string(StatusWord(row.status)) + "|" +
                       std::string(row.Reason()));
    return rows;
}

TEST(ConvertOutcome, EveryRowTellsHowItEndedAndWhy) {
    const TempTree tree;
    WriteTestImage(tree.Path("good.jpg"), "jpeg", {.width = 1200, .height = 900});
    const std::string jpeg = ReadFile(tree.Path("good.jpg"));
    // Half of the file keeps the start that identifies a JPEG but loses pixel data, so the row is
    // "failed", not "skipped" like content that is refused at the header.
    WriteFile(tree.Path("cut.jpg"), jpeg.substr(0, jpeg.size() / 2));
    WriteFile(tree.Path("notes.png"), "not a picture");
    WriteFile(tree.Path("empty.gif"), "");
    WriteFile(tree.Path("head.png"), "\x89PNG\r\n\x1A\n and nothing a header needs");
    WriteTestImage(tree.Path("small.png"), "png", {}); // 64 x 48: drawn as it is
    WriteTestImage(tree.Path("Photo.JPEG"), "jpeg", {});
    WriteTestImage(tree.Path("scan"), "tiff", {});
    const ConvertSettings settings{
        .encode = {.width = 100}, .skipIfNotSmaller = 1, .testRun = false};

    // The names stand in byte order, capitals before small letters, which puts Photo.JPEG first. A
    // new file shifts the index used for the preview below.
    const Lines expected = {
        "Photo.JPEG|skipped|Not at least 1 KB smaller: kept as it was",
        "cut.jpg|failed|The JPEG image is damaged or cut short",
        "empty.gif|skipped|The file is empty",
        "good.jpg|done|",
        "head.png|skipped|The PNG image's header cannot be read",
        "notes.png|skipped|Not a BMP, GIF, JPEG, PNG, TIFF, WebP, AVIF or HEIF image",
        "scan|skipped|Sorvane does not write files without an extension",
        "small.png|skipped|Not at least 1 KB smaller: kept as it was",
    };
    Lines preview = expected;
    preview[3] = "good.jpg|preview|";
    // The test run goes first on the same folder. The real pass must then still give the full
    // list, which it could not if the preview had already converted good.jpg.
    EXPECT_EQ(
        StatusesAfterPass(tree.JobFolder(),
                          {.encode = settings.encode, .skipIfNotSmaller = 1, .testRun = true}),
        preview);
    EXPECT_EQ(StatusesAfterPass(tree.JobFolder(), settings), expected);
    // A failed conversion leaves the source with the bytes it had.
    EXPECT_EQ(ReadFile(tree.Path("cut.jpg")), jpeg.substr(0, jpeg.size() / 2));
}

TEST(ConvertOutcome, RefusedAccessIsSaidInPlainWords) {
    if (geteuid() == 0)
        GTEST_SKIP() << "permission bits do not stop a privileged process";
    const TempTree tree;
    WriteTestImage(tree.Path("locked.jpg"), "jpeg", {});
    ASSERT_EQ(chmod(tree.Path("locked.jpg").c_str(), 0), 0);
    WriteTestImage(tree.Path("shut/a.jpg"), "jpeg", {});
    // 0555 still lets the folder be listed and a.jpg be read, but no file can be created in it.
    // That is why this row fails, while the unreadable locked.jpg is skipped.
    ASSERT_EQ(chmod(tree.Path("shut").c_str(), 0555), 0);
    const ConvertSettings apply{.encode = {.width = 32}, .testRun = false};
    // One row is expected: the pass does not go down into shut, which gets a pass of its own next.
    EXPECT_EQ(StatusesAfterPass(tree.JobFolder(), apply),
              Lines{"locked.jpg|skipped|Permission denied"});
    EXPECT_EQ(StatusesAfterPass(tree.Path("shut/"), apply),
              (Lines{"a.jpg|failed|Permission denied"}));
}

} // namespace
} // namespace sorvane
