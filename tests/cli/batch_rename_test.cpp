// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/batch_process.h"
#include "numbering/range_pattern.h"
#include "rename/undo_log.h"
#include "support/temp_tree.h"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace sorvane {
namespace {

using testing::FinishBatch;
using testing::ReadFile;
using testing::RunBatch;
using testing::SpawnBatch;
using testing::TempTree;
using testing::WriteFile;

// Each JSON row as "cell0>cell1 light", then the status.
std::vector<std::string> Rows(const std::string& out) {
    std::vector<std::string> rows;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        const auto object = nlohmann::json::parse(line);
        // Only the closing object lacks cells. Its status becomes the last entry, so one
        // comparison covers the rows, their order and the count.
        if (!object.contains("cells"))
            rows.push_back(object["status"]);
        else
            rows.push_back(object["cells"][0].get<std::string>() + ">" +
                           object["cells"][1].get<std::string>() + " " +
                           std::to_string(object["light"].get<int>()));
    }
    return rows;
}

using Lines = std::vector<std::string>;

TEST(BatchRename, TestRunByDefaultThenApply) {
    TempTree tree{{{"b.JPG", 10}, {"a.jpg", 3000}, {"README", 1}}};
    const auto preview =
        RunBatch({"rename", "--json", "--number", "img<001>", "--sort", "size", tree.Root()});
    EXPECT_EQ(preview.exitCode, 0) << preview.err;
    // By size the order is README (1), b.JPG (10), a.jpg (3000). A name without extension still
    // gets the dot, and numbering writes the extension in lower case. Light 2 marks a row that
    // would be renamed, where 1 stands for done and 3 for failed.
    EXPECT_EQ(Rows(preview.out), (Lines{"README>img001. 2", "b.JPG>img002.jpg 2",
                                        "a.jpg>img003.jpg 2", "Completed - 3 files"}));
    EXPECT_EQ(tree.Names(), (std::set<std::string>{"README", "a.jpg", "b.JPG"}));

    // The preview changed nothing, so the same options now meet the same files and must give the
    // names it promised.
    const auto applied =
        RunBatch({"rename", "--number", "img<001>", "--sort", "size", "--apply", tree.Root()});
    EXPECT_EQ(applied.exitCode, 0);
    EXPECT_EQ(applied.err, "Completed - 3 files\nSummary: 3 done\n");
    EXPECT_TRUE(applied.out.starts_with("Status  Original File Name  New File Name"))
        << applied.out;
    EXPECT_EQ(tree.Names(), (std::set<std::string>{"img001.", "img002.jpg", "img003.jpg"}));
}

TEST(BatchRename, OptionsMapToTheWindowsBoxes) {
    TempTree tree{{{"IMG_1.JPG", 1}, {"sub/IMG_2.JPG", 1}}};
    // With both case options given, .JPG stays in upper case, and the replacement text keeps the
    // lower case it was typed in.
    const auto both = RunBatch({"rename", "--json", "--subfolders", "--lower", "--upper",
                                "--replace", "IMG_", "--with", "p-", tree.Root()});
    EXPECT_EQ(Rows(both.out), (Lines{"../IMG_1.JPG>../p-1.JPG 2",
                                     "../sub/IMG_2.JPG>../sub/p-2.JPG 2", "Completed - 2 files"}));
    // Without --with the text found is removed: IMG_1.JPG becomes 1.JPG. This also covers a value
    // joined to its option by an equals sign.
    const auto removed = RunBatch({"rename", "--json", "--replace=IMG_", tree.Root()});
    EXPECT_EQ(Rows(removed.out), (Lines{"IMG_1.JPG>1.JPG 2", "Completed - 1 file"}));
}

TEST(BatchRename, RedRowExitsWithOne) {
    TempTree tree{{{"A.txt", 1}, {"a.txt", 2}, {"B.txt", 3}}};
    // The content tells whether the rename of A.txt wrote over the file that already has the
    // wanted name.
    WriteFile(tree.Path("a.txt"), "keep");
    const auto result = RunBatch({"rename", "--json", "--lower", "--apply", tree.Root()});
    EXPECT_EQ(result.exitCode, 1);
    // a.txt has no row, because its name would not change. The failed row does not end the job:
    // B.txt is still renamed after it.
    EXPECT_EQ(Rows(result.out),
              (Lines{"A.txt>a.txt 3", "B.txt>b.txt 1", "Completed - 2 files - 1 failed"}));
    EXPECT_EQ(ReadFile(tree.Path("a.txt")), "keep");
}

TEST(BatchRename, BadUsageExitsWithTwoAndChangesNothing) {
    TempTree tree{{{"A.txt", 1}}};
    const std::string log = tree.Path("undo.jsonl");
    const std::vector<std::vector<std::string>> lines = {
        {"rename", "--with", "x", tree.Root()},
        {"rename", "--sort", "name", tree.Root()},
        {"rename", "--number", "a<1>", "--sort", "colour", tree.Root()},
        {"rename", "--lower", "--undo-log", "/tmp/u.jsonl", tree.Root()},
        {"rename", "--lower", "--apply", "--undo-log", log, tree.Root()},
        {"rename", "--lower", "--apply", "--undo-log", "/no/such/u.jsonl", tree.Root()},
        {"rename", "--lower", "--exact", tree.Root()},
        {"rename", "--lower"},
        {"rename", "--regex", "--replace", "^IMG_(", "--apply", tree.Root()},
        {"rename", "--regex", "--replace", "^A", "--with", "$2", "--apply", tree.Root()},
        {"rename", "--regex", "--lower", tree.Root()},
        {"rename", "--number-per-folder", "--lower", tree.Root()},
        {"rename", "--case-ext", "title", tree.Root()},
        {"rename", "--title-case", "--sentence-case", tree.Root()},
        {"rename", "--lower", "--on-clash", "skip", tree.Root()},
        {"rename", "--regex", "--replace", "a", "--with", R"(\Ucost 5$)", tree.Root()},
        {"undo"},
    };
    for (const auto& line : lines) {
        const auto result = RunBatch(line);
        EXPECT_EQ(result.exitCode, 2) << ::testing::PrintToString(line);
        EXPECT_TRUE(result.err.starts_with("sorvane-batch: ")) << result.err;
        EXPECT_EQ(result.out, "");
    }
    EXPECT_NE(RunBatch(lines[2]).err.find("unknown sort key colour"), std::string::npos);
    // The expression has 6 characters, so offset 6 is its end, where the closing parenthesis was
    // still expected.
    EXPECT_EQ(RunBatch(lines[8]).err, "sorvane-batch: The expression ^IMG_( is not valid: "
                                      "missing closing parenthesis at offset 6\n"
                                      "Try 'sorvane-batch --help'.\n");
    // Several of the lines above carry --apply. The old name shows that they were refused before
    // the first rename.
    EXPECT_EQ(tree.Names(), (std::set<std::string>{"A.txt"}));
}

// Each file goes back to the name it had before the journal's first rename of it, in one move.
TEST(BatchRename, UndoRestoresNewestFirstAndLeavesChangedFilesAlone) {
    TempTree tree{{{"A.txt", 1}, {"B.txt", 1}, {"C.txt", 1}}};
    // The journal needs a folder of its own, since one inside the renamed tree is refused.
    TempTree logs;
    const std::string log = logs.Path("undo.jsonl");
    // Both runs add to the same journal, which then holds A.txt to a.txt and, further down, a.txt
    // to n1.txt.
    ASSERT_EQ(RunBatch({"rename", "--lower", "--apply", "--undo-log", log, tree.Root()}).exitCode,
              0);
    // Numbering after lower case: undo must walk back through both renames.
    ASSERT_EQ(RunBatch({"rename", "--number", "n<1>", "--apply", "--undo-log", log, tree.Root()})
                  .exitCode,
              0);
    EXPECT_EQ(tree.Names(), (std::set<std::string>{"n1.txt", "n2.txt", "n3.txt"}));
    // Moving a new file over n3.txt keeps the name but puts another file behind it. Writing into
    // n3.txt would have left it the same file, which undo would move.
    WriteFile(tree.Path("other"), "someone else's");
    std::filesystem::rename(tree.Path("other"), tree.Path("n3.txt"));

    const auto undo = RunBatch({"undo", log});
    EXPECT_EQ(undo.exitCode, 1);
    // The newest entries come first, so n2.txt is before n1.txt. Each file makes one move: n2.txt
    // goes straight to B.txt, without stopping at b.txt.
    EXPECT_EQ(undo.out, tree.Path("n2.txt") + " -> " + tree.Path("B.txt") + "\n" +
                            tree.Path("n1.txt") + " -> " + tree.Path("A.txt") + "\n");
    EXPECT_EQ(undo.err, "sorvane-batch: " + tree.Path("n3.txt") +
                            ": Replaced by another file since: left alone\n");
    EXPECT_EQ(tree.Names(), (std::set<std::string>{"A.txt", "B.txt", "n3.txt"}));
}

// The files begin as F and their number, so a name starting with a small f is one that the job has
// renamed.
size_t CountLowerCase(const TempTree& tree) {
    size_t count = 0;
    for (const std::string& name : tree.Names())
        count += name[0] == 'f';
    return count;
}

TEST(BatchRename, AKillAtAnyInstantLeavesEveryRenamedFileToUndo) {
    std::vector<TempTree::File> files;
    // Counting from 10000 gives all the names five digits, F10000 to F12999.
    for (int i = 0; i < 3000; ++i)
        files.push_back({"F" + std::to_string(10000 + i), 0});
    for (const size_t renamedBeforeKill : {size_t{0}, size_t{1}, size_t{200}, size_t{1500}}) {
        TempTree tree(files);
        const std::set<std::string> original = tree.Names();
        TempTree state, output;
        // Without --undo-log the journal goes below this folder. A new one for each round makes
        // sure that "undo --last" cannot pick up the journal of an earlier round.
        setenv("XDG_STATE_HOME", state.Root().c_str(), 1);
        const pid_t pid =
            SpawnBatch({"rename", "--lower", "--apply", tree.Root()}, "/", output.Root());
        // The number of polls is limited, so a job that fails early cannot hang the test. The kill
        // and the checks then go ahead with whatever was done.
        for (int polls = 0; CountLowerCase(tree) < renamedBeforeKill && polls < 100000; ++polls)
            std::this_thread::yield();
        // SIGKILL gives the job no chance to tidy up. The entry of a file must therefore be
        // written before its rename: in the other order, a kill between the two would leave a
        // renamed file that undo knows nothing of.
        kill(pid, SIGKILL);
        FinishBatch(pid, output.Root());

        // Counted again once the process has ended, because more files may have been renamed
        // between the last poll and the kill.
        const size_t renamed = CountLowerCase(tree);
        const auto undo = RunBatch({"undo", "--last"});
        // The kill can come before there is anything to undo. Exit code 1 is accepted only then,
        // when no file was renamed and undo says so; otherwise it must be 0.
        EXPECT_EQ(undo.exitCode,
                  renamed == 0 && undo.err.find("no rename") != std::string::npos ? 1 : 0)
            << undo.err;
        EXPECT_EQ(tree.Names(), original) << "killed after " << renamed << " renames";
    }
}

TEST(BatchRename, RegexTokensAndHiddenNamesFromTheCommandLine) {
    // One time for all: the sort by date taken orders them by name, in natural order.
    TempTree tree{{{"IMG_0042.JPG", 1, 1700000000},
                   {".hidden/IMG_7.JPG", 1, 1700000000},
                   {"sub/IMG_3.JPG", 1, 1700000000}}};
    // The hidden folder is skipped by default, so 2 files remain. --ignore-case lets img_ match
    // IMG_, and $1 brings back the digits as they were, 0042 with its zeros.
    const auto regex = RunBatch({"rename", "--json", "--subfolders", "--regex", "--ignore-case",
                                 "--replace", "^img_(\\d+)", "--with", "photo-$1", tree.Root()});
    EXPECT_EQ(Rows(regex.out),
              (Lines{"../IMG_0042.JPG>../photo-0042.JPG 2", "../sub/IMG_3.JPG>../sub/photo-3.JPG 2",
                     "Completed - 2 files"}));
    const auto tokens =
        RunBatch({"rename", "--json", "--subfolders", "--no-skip-hidden", "--number",
                  "{parent}-<01>", "--sort", "taken", "--number-per-folder", tree.Root()});
    // The tree's root has a name made at run time, and {parent} puts it into the new names of the
    // files directly in it.
    const std::string top = std::filesystem::path(tree.Root()).filename().string();
    // Natural order compares the numbers by value, 3 < 7 < 42, where plain text order would put
    // 0042 first. The sort runs across folders, while the numbering starts again at 01 in each.
    EXPECT_EQ(Rows(tokens.out),
              (Lines{"../sub/IMG_3.JPG>../sub/sub-01.jpg 2",
                     "../.hidden/IMG_7.JPG>../.hidden/.hidden-01.jpg 2",
                     "../IMG_0042.JPG>../" + top + "-01.jpg 2", "Completed - 3 files"}));
}

TEST(BatchRename, LetterCaseOfWordsExtensionsAndReplacements) {
    // été à nice.JPG, DSC_1.JPEG, notes.Txt
    TempTree tree{
        {{"\xC3\xA9t\xC3\xA9 \xC3\xA0 nice.JPG", 1}, {"DSC_1.JPEG", 1}, {"notes.Txt", 1}}};
    const auto title = RunBatch(
        {"rename", "--json", "--title-case", "--case-ext", "lower", "--apply", tree.Root()});
    EXPECT_EQ(title.exitCode, 0) << title.err;
    // The accented letters change case too: é (C3 A9) becomes É (C3 89), and à (C3 A0) becomes À
    // (C3 80). This run applies its names, and the two below start from them.
    EXPECT_EQ(tree.Names(), (std::set<std::string>{"\xC3\x89t\xC3\xA9 \xC3\x80 Nice.jpg",
                                                   "Dsc_1.jpeg", "Notes.txt"}));
    const auto sentence =
        RunBatch({"rename", "--json", "--sentence-case", "--case-ext", "upper", tree.Root()});
    // Sentence case keeps a capital only at the start, so "À Nice" goes back to "à nice". The
    // extension follows its own option.
    EXPECT_EQ(Rows(sentence.out),
              (Lines{"Dsc_1.jpeg>Dsc_1.JPEG 2", "Notes.txt>Notes.TXT 2",
                     "\xC3\x89t\xC3\xA9 \xC3\x80 Nice.jpg>\xC3\x89t\xC3\xA9 \xC3\xA0 nice.JPG 2",
                     "Completed - 3 files"}));
    // Perl's own way to the same end: only the extension, through the replacement.
    const auto perl = RunBatch({"rename", "--json", "--regex", "--replace", R"(^(\w)(\w*)\.(\w+)$)",
                                "--with", R"(\l$1\U$2\E.\L$3)", tree.Root()});
    // For Dsc_1.jpeg the groups are D, sc_1 and jpeg: \l gives d, \U up to \E gives SC_1, and \L
    // leaves jpeg. The third file has spaces in its name, which \w does not match, so it gets no
    // row.
    EXPECT_EQ(Rows(perl.out),
              (Lines{"Dsc_1.jpeg>dSC_1.jpeg 2", "Notes.txt>nOTES.txt 2", "Completed - 2 files"}));
}

TEST(BatchRename, OnClashSuffixNumbersTakenNamesAndIsUndone) {
    TempTree tree{{{"IMG_1.JPG", 1}, {"img_1.jpg", 2}, {"Notes.TXT", 3}}};
    // In lower case IMG_1.JPG would take the name of the existing img_1.jpg. Without --on-clash
    // that is a failed row, and even a test run exits with 1.
    const auto red = RunBatch({"rename", "--json", "--lower", tree.Root()});
    EXPECT_EQ(red.exitCode, 1);
    const auto preview =
        RunBatch({"rename", "--json", "--lower", "--on-clash", "suffix", tree.Root()});
    EXPECT_EQ(preview.exitCode, 0) << preview.err;
    // The number goes before the extension. The file that already had the name keeps it and has no
    // row.
    EXPECT_EQ(Rows(preview.out),
              (Lines{"IMG_1.JPG>img_1 (2).jpg 2", "Notes.TXT>notes.txt 2", "Completed - 2 files"}));
    TempTree logs;
    const std::string log = logs.Path("undo.jsonl");
    const auto applied = RunBatch(
        {"rename", "--lower", "--on-clash", "suffix", "--apply", "--undo-log", log, tree.Root()});
    EXPECT_EQ(applied.exitCode, 0) << applied.err;
    EXPECT_EQ(tree.Names(), (std::set<std::string>{"img_1 (2).jpg", "img_1.jpg", "notes.txt"}));
    EXPECT_EQ(RunBatch({"undo", log}).exitCode, 0);
    EXPECT_EQ(tree.Names(), (std::set<std::string>{"IMG_1.JPG", "img_1.jpg", "Notes.TXT"}));
}

// How many files of the tree hold another's first name, and whether one is parked.
std::pair<int, bool> SwapProgress(const TempTree& tree) {
    int moved = 0;
    bool parked = false;
    for (const std::string& name : tree.Names()) {
        // Each file holds its own first name as content, so a difference means that it has moved.
        // A parked file counts as moved as well, since its name now starts with a dot.
        moved += ReadFile(tree.Path(name)) != name ? 1 : 0;
        parked |= name.starts_with(".");
    }
    return {moved, parked};
}

// Files p0000..p0399 whose modification times run backwards, numbered in that order: every
// file swaps its name with another, 200 rings of two, each through a parked name. The job is
// killed once a file is parked, and after a few, many and nearly all moves.
TEST(BatchRename, AKillDuringSwapsLeavesEveryFileToUndo) {
    const auto parkedSeen = [](std::pair<int, bool> progress) { return progress.second; };
    // These look at the state of the folder instead of the time passed, so the kill hits a similar
    // stage on slow and fast machines.
    const std::function<bool(std::pair<int, bool>)> killPoints[] = {
        parkedSeen,
        [](std::pair<int, bool> progress) { return progress.first >= 1; },
        [](std::pair<int, bool> progress) { return progress.first >= 100; },
        [](std::pair<int, bool> progress) { return progress.first >= 390; },
    };
    for (const auto& killPoint : killPoints) {
        TempTree tree;
        for (int i = 0; i < 400; ++i) {
            const std::string name = "p" + FormatRangeNumber(i, 4) + ".txt";
            WriteFile(tree.Path(name), name);
            // A higher number means an older file, so sorting by time gives file i the number 399
            // - i: p0000 and p0399 trade names, and so on. As 399 is odd, no file keeps its own.
            const timespec times[2] = {{2000000000 - i, 0}, {2000000000 - i, 0}};
            utimensat(AT_FDCWD, tree.Path(name).c_str(), times, 0);
        }
        TempTree state, output;
        setenv("XDG_STATE_HOME", state.Root().c_str(), 1);
        const pid_t pid = SpawnBatch(
            {"rename", "--number", "p<0000>", "--sort", "modified", "--apply", tree.Root()}, "/",
            output.Root());
        // Once every file holds another's name the job is done: a kill point not met by then
        // (a parked file, which a fast job may never show) kills a finished job.
        std::pair<int, bool> progress{};
        // The order of the conditions matters: the kill point's argument stores the new progress,
        // which the last condition then reads. The limit on polls ends the wait if the job stops
        // without getting there.
        for (int polls = 0;
             polls < 20000 && !killPoint(progress = SwapProgress(tree)) && progress.first < 400;
             ++polls)
            std::this_thread::yield();
        kill(pid, SIGKILL);
        FinishBatch(pid, output.Root());
        // The exit code is not looked at, because the contents below decide. A file still parked
        // or swapped would not hold the name it bears.
        RunBatch({"undo", "--last"});
        for (const std::string& name : tree.Names())
            ASSERT_EQ(ReadFile(tree.Path(name)), name)
                << "killed with " << progress.first << " moved, parked " << progress.second;
        // The loop only sees files that exist, so a lost one would pass it. The count would not.
        EXPECT_EQ(tree.Names().size(), 400u);
    }
}

TEST(BatchRename, AJournalThatCannotBeWrittenStopsTheJob) {
    TempTree tree{{{"A.txt", 1}, {"B.txt", 1}}};
    TempTree logs;
    // /dev/full can be opened, but on Linux each write to it fails for lack of space. The job
    // therefore starts and fails at its first journal entry, with exit code 1 instead of the 2 for
    // a journal that cannot be opened.
    const auto full = RunBatch({"rename", "--json", "--lower", "--apply", "--undo-log", "/dev/full",
                                "--log", logs.Path("log.rtf"), tree.Root()});
    EXPECT_EQ(full.exitCode, 1);
    std::istringstream lines(full.out);
    std::string first;
    std::getline(lines, first);
    const auto row = nlohmann::json::parse(first);
    EXPECT_EQ(row["status"], "failed");
    EXPECT_EQ(row["reason"],
              "Not renamed: the undo journal could not be written (No space left on the disk)");
    // Only one row failed although two files had to be renamed: the job stops at A.txt and does
    // not try B.txt.
    EXPECT_NE(full.err.find("Summary: 1 failed"), std::string::npos) << full.err;
    // The activity log names the failed row and why, in its colour for errors.
    const std::string log = ReadFile(logs.Path("log.rtf"));
    EXPECT_NE(log.find("\\cf2\\f0 A.txt: Not renamed: the undo journal could not be written"),
              std::string::npos)
        << log;
    EXPECT_EQ(tree.Names(), (std::set<std::string>{"A.txt", "B.txt"}));
}

TEST(BatchRename, UndoLastRestoresTheNewestRunOnceAndListsTheHistory) {
    TempTree tree{{{"A.txt", 1}, {"B.txt", 1}}}, state;
    setenv("XDG_STATE_HOME", state.Root().c_str(), 1);
    // Without --undo-log each of the two runs writes a journal of its own, so they can be undone
    // separately.
    ASSERT_EQ(RunBatch({"rename", "--lower", "--apply", tree.Root()}).exitCode, 0);
    ASSERT_EQ(RunBatch({"rename", "--upper", "--apply", tree.Root()}).exitCode, 0);
    const auto list = RunBatch({"undo", "--list"});
    EXPECT_EQ(list.exitCode, 0);
    // One line for each journal, hence two line ends.
    EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 2) << list.out;
    EXPECT_NE(list.out.find(state.Root() + "/sorvane/rename-"), std::string::npos) << list.out;

    EXPECT_EQ(RunBatch({"undo", "--last"}).exitCode, 0);
    // Only the --upper run is taken back. Had the older journal been used too, the names would be
    // A.txt and B.txt.
    EXPECT_EQ(tree.Names(), (std::set<std::string>{"a.txt", "b.txt"}));
    // A second call takes the same journal again and does not go on to the older one. Finding its
    // files back in place is a success with nothing to print on standard output.
    const auto again = RunBatch({"undo", "--last"});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.out, "");
    EXPECT_NE(again.err.find("2 files are already back"), std::string::npos) << again.err;
    EXPECT_EQ(tree.Names(), (std::set<std::string>{"a.txt", "b.txt"}));

    // undo needs exactly one of a journal, --last or --list, and a folder is not a journal.
    for (const auto& bad : std::vector<std::vector<std::string>>{{"undo"},
                                                                 {"undo", "--last", "--list"},
                                                                 {"undo", "--last", "x"},
                                                                 {"undo", state.Root()}})
        EXPECT_EQ(RunBatch(bad).exitCode, 2) << ::testing::PrintToString(bad);
}

TEST(BatchRename, UndoRefusesWhatIsNoJournalAndEntriesThatLeaveTheirFolder) {
    TempTree state;
    // Reading /dev/zero never comes to an end, so a path has to be refused for what it is, before
    // its content is read.
    for (const std::string& path : {state.Root(), std::string("/dev/zero")}) {
        const auto result = RunBatch({"undo", path});
        EXPECT_EQ(result.exitCode, 2) << path;
        EXPECT_TRUE(result.err.starts_with("sorvane-batch: " + path + " is not a file"))
            << result.err;
    }

    // A crafted journal names a file of another folder, and a relative path, with the
    // identities they have: neither is moved, each gets its line on standard error.
    TempTree tree{{{"renamed/a.txt", 1}, {"elsewhere/secret", 1}}};
    const std::string secret = tree.Path("elsewhere/secret");
    // An entry holds the old name, the present name and the file's identity. With the true
    // identity filled in, the check for a replaced file passes, and only the rule about folders is
    // left to refuse the move.
    const UndoEntry outside{tree.Path("renamed/secret"), secret, IdentityOf(secret).value()};
    const UndoEntry relative{"secret", secret, IdentityOf(secret).value()};
    // A proper entry after the two bad ones shows that a refused line does not keep undo from the
    // others.
    const UndoEntry good{tree.Path("renamed/A.txt"), tree.Path("renamed/a.txt"),
                         IdentityOf(tree.Path("renamed/a.txt")).value()};
    const std::string log = state.Path("journal");
    WriteFile(log, UndoLine(outside) + "\n" + UndoLine(relative) + "\n" + UndoLine(good) + "\n");
    const auto undo = RunBatch({"undo", log});
    // The good entry was restored, but two were refused, and that is enough for exit code 1.
    EXPECT_EQ(undo.exitCode, 1);
    EXPECT_EQ(undo.out, tree.Path("renamed/a.txt") + " -> " + tree.Path("renamed/A.txt") + "\n");
    for (const char* line : {"line 1 of ", "line 2 of "})
        EXPECT_NE(undo.err.find("sorvane-batch: " + std::string(line) + log + ": " +
                                std::string(kUndoLeavesTheFolder)),
                  std::string::npos)
            << undo.err;
    EXPECT_TRUE(std::filesystem::exists(secret));
    EXPECT_FALSE(std::filesystem::exists(tree.Path("renamed/secret")));
}

} // namespace
} // namespace sorvane
