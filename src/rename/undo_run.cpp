// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/undo_run.h"

#include "platform/file_name_pieces.h"
#include "platform/read_only_file.h"
#include "results/column_sets.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace sorvane {
namespace {

// Twice the longest path as hex beside its readable form, with room to spare.
constexpr size_t kLongestLine = 64 * 1024;

// Whether line is how every entry's line begins, or a part of that beginning.
bool StartsAnEntry(std::string_view line) {
    constexpr std::string_view kStart = R"({"old":")";
    return line.starts_with(kStart) || kStart.starts_with(line);
}

// Splits the log into lines as it reads, dropping (as malformed) a line that grows too long.
class LineReader {
public:
    explicit LineReader(UndoLogContents& contents) : contents_(contents) {}

    void Feed(std::string_view bytes) {
        for (const char c : bytes) {
            if (c == '\n') {
                EndLine();
                continue;
            }
            if (line_.size() < kLongestLine)
                line_ += c;
            else
                tooLong_ = true;
        }
    }

    void EndLine() {
        ++number_;
        if (tooLong_)
            Refuse(std::string(kNotAnUndoEntry));
        else if (!line_.empty()) {
            std::string refusal;
            if (auto entry = ParseUndoLine(line_, &refusal))
                contents_.entries.push_back(std::move(*entry));
            else
                Refuse(std::move(refusal));
        }
        line_.clear();
        tooLong_ = false;
    }

    // A last line without its line end was being written when the writer was killed. Its
    // move never began, since a line is on the disk before its move: when it is the start of
    // an entry's line, it is no refused entry but nothing at all. Anything else is refused.
    void EndFile() {
        if (tooLong_ || line_.empty())
            return;
        if (ParseUndoLine(line_) || !StartsAnEntry(line_))
            EndLine();
    }

private:
    void Refuse(std::string reason) {
        if (++contents_.refusedCount <= kRefusedLinesKept)
            contents_.refusedLines.push_back({number_, std::move(reason)});
    }

    UndoLogContents& contents_;
    std::string line_;
    bool tooLong_ = false;
    size_t number_ = 0;
};

// A journal moves the files it names: one that another user wrote, or could have written,
// would let them move this user's files.
std::string ForeignJournalProblem(int fd, const std::string& path) {
    struct stat status {};
    if (fstat(fd, &status) != 0)
        return "cannot read the undo log " + path;
    if (status.st_uid != geteuid())
        return "the undo log " + path + " belongs to another user: nothing is undone";
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return "the undo log " + path + " can be changed by other users: nothing is undone";
    return {};
}

RowOutcome OutcomeOf(const UndoResult& file) {
    if (file.outcome == UndoOutcome::Restored)
        return {StatusLight::Green, RowStatus::Done, {}};
    return {StatusLight::Red, RowStatus::Failed, UndoResultReason(file)};
}

void AppendRow(ResultList& list, const std::array<std::string_view, kColumnCount>& cells,
               const RowOutcome& outcome) {
    Row row = Row::FromCells(cells);
    ApplyOutcome(row, outcome);
    list.AppendRow(std::move(row));
    list.Modify([](ResultTable& table) { RefreshWidths(table, JobMode::Rename); });
}

} // namespace

UndoLogContents ReadUndoLog(const std::string& path) {
    UndoLogContents contents;
    const auto file = ReadOnlyFile::Open(path);
    if (!file) {
        struct stat status;
        contents.problem = stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)
                               ? path + " is not a file: not an undo log"
                               : "cannot read the undo log " + path;
        return contents;
    }
    if (std::string foreign = ForeignJournalProblem(file->Descriptor(), path); !foreign.empty()) {
        contents.problem = std::move(foreign);
        return contents;
    }
    LineReader lines(contents);
    char buffer[1 << 16];
    for (uint64_t total = 0;;) {
        const ssize_t got = read(file->Descriptor(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            contents.problem = "cannot read the undo log " + path;
            return contents;
        }
        if (got == 0)
            break;
        total += static_cast<uint64_t>(got);
        if (total > kLargestUndoLog) {
            contents = UndoLogContents();
            contents.problem = "the undo log " + path + " is larger than " +
                               std::to_string(kLargestUndoLog >> 20) + " MB: not an undo log";
            return contents;
        }
        lines.Feed(std::string_view(buffer, static_cast<size_t>(got)));
    }
    lines.EndFile();
    return contents;
}

std::string UndoReason(UndoOutcome outcome) {
    switch (outcome) {
    case UndoOutcome::Restored:
        return {};
    case UndoOutcome::AlreadyBack:
        return "Already has its old name";
    case UndoOutcome::Gone:
        return "Moved or deleted since: left alone";
    case UndoOutcome::Replaced:
        return "Replaced by another file since: left alone";
    case UndoOutcome::OriginalTaken:
        return "Its old name is taken by another file: left alone";
    case UndoOutcome::Failed:
        break;
    }
    return "Cannot be renamed back";
}

std::string UndoResultReason(const UndoResult& file) {
    std::string reason = UndoReason(file.outcome);
    if (!file.note.empty())
        reason += "; " + file.note;
    return reason;
}

std::vector<UndoResult> UndoRows(ResultList& list, const std::string& logPath,
                                 const UndoLogContents& log, const std::atomic<bool>& running) {
    if (!log.problem.empty())
        AppendRow(list, {logPath, "", "", "", "", logPath, "", "", "", ""},
                  {StatusLight::Red, RowStatus::Failed, log.problem});
    for (const RefusedUndoLine& line : log.refusedLines)
        AppendRow(
            list,
            {logPath, "", "", "", "", logPath, "line " + std::to_string(line.number), "", "", ""},
            {StatusLight::Red, RowStatus::Failed, line.reason});
    std::vector<UndoResult> results = UndoJournal(log.entries, running);
    for (const UndoResult& file : results) {
        if (file.outcome == UndoOutcome::AlreadyBack)
            continue;
        const std::string& now = file.outcome == UndoOutcome::Restored ? file.to : file.from;
        AppendRow(list, {file.from, file.to, "", "", "", now, LastPathName(now), "", "", ""},
                  OutcomeOf(file));
    }
    return results;
}

} // namespace sorvane
