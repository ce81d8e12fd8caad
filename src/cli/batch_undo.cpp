// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/batch_commands.h"
#include "cli/batch_job.h"
#include "rename/undo_history.h"
#include "rename/undo_run.h"

#include <cstdio>

namespace sorvane {
namespace {

// Gives the files of an earlier rename their old names back, or lists the runs that can be undone.
// RunUndo accepts one way of saying which: --list goes to ListHistory, while a journal file or
// --last ends in UndoFrom. That function reads the journal, reports the lines it refused, lets
// UndoJournal work through the accepted entries, and turns each outcome into a line of output and
// a share in the exit code. Both --list and --last rely on the history being ordered oldest first.
constexpr OptionSpec kUndoOptions[] = {{"--last", false}, {"--list", false}};

// The journals of the history, oldest first, one per line with the number of renames each
// records.
int ListHistory() {
    for (const std::string& path : UndoHistory(UndoHistoryFolder())) {
        const size_t count = ReadUndoLog(path).entries.size();
        // The tab splits the path from the count, so a script can cut the line there even when the
        // path holds spaces. A count of 1 reads "1 rename"; 0 and 2 take the plural.
        std::printf("%s\t%zu %s\n", path.c_str(), count, count == 1 ? "rename" : "renames");
    }
    return 0;
}

// Restores the files of one log, newest first: "new -> old" on standard output for each,
// a line on standard error for each file left alone.
int UndoFrom(const std::string& path) {
    const UndoLogContents log = ReadUndoLog(path);
    // A problem here concerns the journal as a whole, so nothing is undone. Single bad lines do
    // not count as one: they are reported below and the other entries are still followed.
    if (!log.problem.empty())
        return UsageError(log.problem);
    for (const RefusedUndoLine& line : log.refusedLines)
        std::fprintf(stderr, "sorvane-batch: line %zu of %s: %s\n", line.number, path.c_str(),
                     line.reason.c_str());
    // The reader may keep fewer refused lines than it counted, so the rest are given as a number:
    // with 25 counted and 20 kept, this reports 5 more. The comparison also keeps the unsigned
    // subtraction from wrapping around.
    if (log.refusedCount > log.refusedLines.size())
        std::fprintf(stderr, "sorvane-batch: %zu more lines of %s are no undo entries\n",
                     log.refusedCount - log.refusedLines.size(), path.c_str());
    size_t leftAlone = 0, alreadyBack = 0;
    // Nothing here clears the flag, as it is const, so UndoJournal sees it as true from the first
    // entry to the last.
    const std::atomic<bool> running = true;
    for (const UndoResult& file : UndoJournal(log.entries, running)) {
        // There are three results: a restored file is printed on standard output, one already back
        // is merely counted, and whatever else happened goes to standard error with its reason and
        // makes the exit code 1.
        if (file.outcome == UndoOutcome::Restored)
            std::printf("%s -> %s\n", file.from.c_str(), file.to.c_str());
        else if (file.outcome == UndoOutcome::AlreadyBack)
            ++alreadyBack;
        else {
            std::fprintf(stderr, "sorvane-batch: %s: %s\n", file.from.c_str(),
                         UndoResultReason(file).c_str());
            ++leftAlone;
        }
    }
    // Files already back get one line for all of them, such as "3 files are already back under
    // their old name", since nothing had to be done and nothing went wrong.
    if (alreadyBack > 0)
        std::fprintf(stderr, "%zu %s already back under %s old name\n", alreadyBack,
                     alreadyBack == 1 ? "file is" : "files are",
                     alreadyBack == 1 ? "its" : "their");
    // Files already back do not count against the run, so undoing the same journal twice can still
    // give 0. One refused line gives 1 even when each accepted entry was restored, because the
    // journal was then not followed in full.
    return leftAlone == 0 && log.refusedCount == 0 ? 0 : 1;
}

int RunUndo(const CommandLine& line) {
    // Each term counts as 0 or 1, so the sum is the number of ways given: "undo FILE" gives 1, a
    // bare "undo" gives 0, and --last with --list or with a file gives 2. Anything but 1 is
    // refused, so no choice silently wins over another.
    const int given = line.Has("--last") + line.Has("--list") + !line.operands.empty();
    if (given != 1)
        return UsageError("undo needs FILE, --last or --list");
    if (line.Has("--list"))
        return ListHistory();
    // With exactly one way given, and neither --list nor --last being it, there must be an
    // operand, so reading the first one is within bounds.
    if (!line.Has("--last"))
        return UndoFrom(line.operands[0]);
    const std::vector<std::string> runs = UndoHistory(UndoHistoryFolder());
    // An empty history has no last element to take. It is reported with exit code 1 and not as a
    // usage error, since the command itself was well formed.
    if (runs.empty()) {
        std::fprintf(stderr, "sorvane-batch: no rename in the history to undo\n");
        return 1;
    }
    // The history is ordered oldest first, so its last entry is the newest run.
    return UndoFrom(runs.back());
}

} // namespace

// Built once, on the first call; the reference stays valid for the rest of the program.
const SubCommand& UndoCommand() {
    static const SubCommand command{"undo", kUndoOptions, "FILE", 1, RunUndo, 0};
    return command;
}

} // namespace sorvane
