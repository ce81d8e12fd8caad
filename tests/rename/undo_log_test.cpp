// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/undo_log.h"
#include "rename/undo_moves.h"
#include "rename/undo_run.h"
#include "support/temp_tree.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace sorvane {
namespace {

using testing::ReadFile;
using testing::TempTree;
using testing::WriteFile;

TEST(UndoLog, LinesKeepEveryByteOfThePaths) {
    const UndoEntry entries[] = {
        {"/a/\xC3\x84.JPG", "/a/\xC3\xA4.jpg", {1, 2, {}}},
        {"/a/bad\xFF\"\n.JPG", "/a/bad\xFF\"\n.jpg", {18446744073709551615u, 0, {{-5, 999999999}}}},
    };
    for (const UndoEntry& entry : entries) {
        const auto back = ParseUndoLine(UndoLine(entry));
        ASSERT_TRUE(back.has_value()) << UndoLine(entry);
        EXPECT_EQ(back->from, entry.from);
        EXPECT_EQ(back->to, entry.to);
        EXPECT_EQ(back->identity, entry.identity);
        EXPECT_EQ(UndoLine(entry).find('\n'), std::string::npos);
    }
    // What is no entry, and an entry that would take a file out of its folder, each with its
    // reason.
    const std::pair<const char*, std::string_view> refused[] = {
        {"", kNotAnUndoEntry},
        {"{}", kNotAnUndoEntry},
        {"not json", kNotAnUndoEntry},
        {R"({"old":"/a","new":"/b"})", kNotAnUndoEntry},
        {R"({"old":"/a","new":"/b","device":-1,"inode":2})", kNotAnUndoEntry},
        {R"({"old":"/a","new_hex":"zz","device":1,"inode":2})", kNotAnUndoEntry},
        {R"({"old":"/a/x","new":"/a/y","device":1,"inode":2,"born":[1]})", kNotAnUndoEntry},
        {R"({"old":"/a/x","new":"/b/x","device":1,"inode":2})", kUndoLeavesTheFolder},
        {R"({"old":"/a/x","new":"/a/b/x","device":1,"inode":2})", kUndoLeavesTheFolder},
        {R"({"old":"/a/b/x","new":"/a/x","device":1,"inode":2})", kUndoLeavesTheFolder},
        {R"({"old":"a/x","new":"a/y","device":1,"inode":2})", kUndoLeavesTheFolder},
        {R"({"old":"x","new":"y","device":1,"inode":2})", kUndoLeavesTheFolder},
        {R"({"old":"/a/","new":"/a/y","device":1,"inode":2})", kUndoLeavesTheFolder},
        {R"({"old":"/a/x","new":"/a/","device":1,"inode":2})", kUndoLeavesTheFolder},
    };
    for (const auto& [line, reason] : refused) {
        std::string why;
        EXPECT_FALSE(ParseUndoLine(line, &why).has_value()) << line;
        EXPECT_TRUE(why.starts_with(reason)) << line;
    }
    // A refused entry names the file that keeps its name.
    std::string why;
    ParseUndoLine(R"({"old":"/a/x","new":"/b/x","device":1,"inode":2})", &why);
    EXPECT_EQ(why, std::string(kUndoLeavesTheFolder) + "; /b/x keeps its name");
}

UndoOutcome UndoOne(const UndoEntry& entry) {
    const std::atomic<bool> running = true;
    const std::vector<UndoResult> results = UndoJournal({entry}, running);
    return results.size() == 1 ? results[0].outcome : UndoOutcome::Failed;
}

// The entry of a rename from old to new that has just happened.
UndoEntry Renamed(const TempTree& tree, const std::string& from, const std::string& to) {
    std::filesystem::rename(tree.Path(from), tree.Path(to));
    return {tree.Path(from), tree.Path(to), IdentityOf(tree.Path(to)).value()};
}

TEST(UndoLog, UndoMovesBackOnlyTheFileItRenamed) {
    TempTree tree{{{"A", 1}, {"B", 1}, {"C", 1}, {"D", 1}}};
    const UndoEntry restored = Renamed(tree, "A", "a");
    const UndoEntry gone = Renamed(tree, "B", "b");
    const UndoEntry replaced = Renamed(tree, "C", "c");
    const UndoEntry taken = Renamed(tree, "D", "d");
    std::filesystem::remove(tree.Path("b"));
    WriteFile(tree.Path("other"), "another");
    std::filesystem::rename(tree.Path("other"), tree.Path("c"));
    WriteFile(tree.Path("D"), "newcomer");

    const std::atomic<bool> running = true;
    std::vector<std::pair<std::string, UndoOutcome>> outcomes;
    for (const UndoResult& file : UndoJournal({restored, gone, replaced, taken}, running))
        outcomes.emplace_back(file.from, file.outcome);
    EXPECT_EQ(outcomes, (std::vector<std::pair<std::string, UndoOutcome>>{
                            {tree.Path("d"), UndoOutcome::OriginalTaken},
                            {tree.Path("c"), UndoOutcome::Replaced},
                            {tree.Path("b"), UndoOutcome::Gone},
                            {tree.Path("a"), UndoOutcome::Restored}}));
    EXPECT_TRUE(std::filesystem::exists(tree.Path("A")));
    EXPECT_EQ(ReadFile(tree.Path("c")), "another");
    EXPECT_EQ(ReadFile(tree.Path("D")), "newcomer");
    EXPECT_TRUE(std::filesystem::exists(tree.Path("d")));
}

TEST(UndoLog, AFileMadeAfterADeletionIsNotTheRenamedOne) {
    TempTree tree{{{"A", 1}}};
    const UndoEntry entry = Renamed(tree, "A", "a");
    if (!entry.identity.born)
        GTEST_SKIP() << "this file system records no birth time";
    // File times advance in clock ticks of a few milliseconds: wait (bounded) for the next
    // one, so that the new file is born later, as any real replacement is.
    const auto start = std::chrono::steady_clock::now();
    for (bool later = false; !later;) {
        WriteFile(tree.Path("tick"), "");
        later = IdentityOf(tree.Path("tick"))->born != entry.identity.born;
        std::filesystem::remove(tree.Path("tick"));
        ASSERT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    }
    // ext4 readily gives the new file the inode number the deleted one had.
    std::filesystem::remove(tree.Path("a"));
    WriteFile(tree.Path("a"), "another");
    EXPECT_EQ(UndoOne(entry), UndoOutcome::Replaced);
    EXPECT_EQ(ReadFile(tree.Path("a")), "another");
}

TEST(UndoLog, ALineWrittenAheadOfAMoveThatNeverCameIsAlreadyBack) {
    TempTree tree{{{"a", 1}}};
    const UndoEntry intended{tree.Path("a"), tree.Path("b"), IdentityOf(tree.Path("a")).value()};
    auto log = UndoLog::Open(tree.Path("log"));
    ASSERT_EQ(log->RecordAhead({intended}), 0);
    // killed here, before the move
    const UndoLogContents read = ReadUndoLog(tree.Path("log"));
    ASSERT_EQ(read.entries.size(), 1u);
    EXPECT_EQ(UndoOne(read.entries[0]), UndoOutcome::AlreadyBack);
    EXPECT_EQ(tree.Names(), (std::set<std::string>{"a", "log"}));
}

TEST(UndoLog, ReaderRefusesWhatIsNoLogAndBoundsItsMemory) {
    TempTree tree;
    const std::pair<std::string, std::string> problems[] = {
        {tree.Root(), tree.Root() + " is not a file: not an undo log"},
        {"/dev/zero", "/dev/zero is not a file: not an undo log"},
        {tree.Path("none"), "cannot read the undo log " + tree.Path("none")},
    };
    for (const auto& [path, problem] : problems)
        EXPECT_EQ(ReadUndoLog(path).problem, problem);

    // A line longer than any entry is refused without being held whole; so is a file larger
    // than any journal, and lines beyond the hundredth refused one are only counted.
    const UndoEntry entry{"/a/x", "/a/y", {1, 2, {}}};
    std::string text = UndoLine(entry) + "\n" + std::string(10'000'000, 'x') + "\n";
    for (int i = 0; i < 150; ++i)
        text += "{}\n";
    WriteFile(tree.Path("log"), text + UndoLine(entry));
    const UndoLogContents read = ReadUndoLog(tree.Path("log"));
    EXPECT_EQ(read.problem, "");
    EXPECT_EQ(read.entries.size(), 2u);
    EXPECT_EQ(read.refusedCount, 151u);
    ASSERT_EQ(read.refusedLines.size(), kRefusedLinesKept);
    EXPECT_EQ(read.refusedLines[0], (RefusedUndoLine{2, std::string(kNotAnUndoEntry)}));
    EXPECT_EQ(read.refusedLines.back().number, 2 + kRefusedLinesKept - 1);

    // A kill while a line was written leaves it cut short at the end: its move never began.
    const std::string whole = UndoLine(entry) + "\n";
    for (const size_t cut : {size_t{1}, whole.size() / 2, whole.size() - 2}) {
        WriteFile(tree.Path("torn"), whole + whole.substr(0, cut));
        const UndoLogContents torn = ReadUndoLog(tree.Path("torn"));
        EXPECT_EQ(torn.entries.size(), 1u) << cut;
        EXPECT_EQ(torn.refusedCount, 0u) << cut;
    }

    // A last line that no entry's line starts like is refused, not taken for one cut short.
    WriteFile(tree.Path("words"), "hello world");
    const UndoLogContents words = ReadUndoLog(tree.Path("words"));
    EXPECT_EQ(words.refusedLines,
              (std::vector<RefusedUndoLine>{{1, std::string(kNotAnUndoEntry)}}));

    WriteFile(tree.Path("huge"), "");
    std::filesystem::resize_file(tree.Path("huge"), kLargestUndoLog + 1);
    EXPECT_EQ(ReadUndoLog(tree.Path("huge")).problem,
              "the undo log " + tree.Path("huge") + " is larger than 512 MB: not an undo log");
}

// Whoever can write a journal can move the files it names: only the user's own, which nobody
// else can change, is followed.
TEST(UndoLog, AJournalOfAnotherUserOrThatOthersCanWriteIsRefused) {
    TempTree tree;
    const UndoEntry entry{tree.Path("b"), tree.Path("a"), {1, 2, {}}};
    WriteFile(tree.Path("mine"), UndoLine(entry) + "\n");
    chmod(tree.Path("mine").c_str(), 0600);
    EXPECT_EQ(ReadUndoLog(tree.Path("mine")).problem, "");
    chmod(tree.Path("mine").c_str(), 0620);
    EXPECT_EQ(ReadUndoLog(tree.Path("mine")).problem,
              "the undo log " + tree.Path("mine") +
                  " can be changed by other users: nothing is undone");
    WriteFile(tree.Path("planted"), UndoLine(entry) + "\n");
    chmod(tree.Path("planted").c_str(), 0600);
    if (chown(tree.Path("planted").c_str(), geteuid() + 1, static_cast<gid_t>(-1)) != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    const UndoLogContents planted = ReadUndoLog(tree.Path("planted"));
    EXPECT_EQ(planted.problem, "the undo log " + tree.Path("planted") +
                                   " belongs to another user: nothing is undone");
    EXPECT_TRUE(planted.entries.empty());
}

TEST(UndoLog, OpenAppendsAndFailsOnAnUnwritablePath) {
    TempTree tree;
    WriteFile(tree.Path("log"), "earlier\n");
    EXPECT_EQ(UndoLog::Open(tree.Path("log"))->RecordAhead({{"/x/a", "/x/b", {1, 2, {}}}}), 0);
    const std::string text = ReadFile(tree.Path("log"));
    EXPECT_TRUE(text.starts_with("earlier\n{")) << text;
    EXPECT_EQ(UndoLog::Open(tree.Path("no/such/log")), nullptr);
}

} // namespace
} // namespace sorvane
