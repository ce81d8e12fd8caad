// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/undo_moves.h"

#include "platform/file_name_pieces.h"
#include "platform/move_file.h"
#include "platform/path_status.h"
#include "platform/random_part.h"
#include "platform/text.h"
#include "rename/move_order.h"

#include <algorithm>

namespace sorvane {
namespace {

using Kind = MoveStep::Kind;

// Keeps the "/" at the end, so a folder and a name can simply be joined, as Carry does for its
// note.
std::string FolderOf(const std::string& path) {
    return FolderPart(path, LastPathName(path));
}

// Failed leaves the switch for the last return, so a value outside the cases would count as Failed
// too.
UndoOutcome OutcomeOf(MoveResult result) {
    switch (result) {
    case MoveResult::Moved:
        return UndoOutcome::Restored;
    case MoveResult::TargetExists:
        return UndoOutcome::OriginalTaken;
    case MoveResult::Failed:
        break;
    }
    return UndoOutcome::Failed;
}

// A file that goes back to its old name, with what its steps need.
struct Return {
    size_t file = 0;     // index in the files and results
    std::string folder;  // ends with "/"
    std::string nowName; // the name it stands under
    std::string oldName;
    std::string parkName; // where a ring's step parks it
    bool caseOnly = false;
    bool parkFailed = false;
};

// Works in two passes over one set of files: Judge settles each file that needs no move and queues
// a Return for the others, then MoveBack orders the queue and Carry does its steps. files_,
// results_ and done_ share one index, which Return::file holds.
class Undoer {
public:
    // files_ must stay declared before results_ and done_, because members are initialized in that
    // order and both take its size.
    explicit Undoer(const std::vector<UndoEntry>& entries)
        : files_(UndoFilesOf(entries)), results_(files_.size()), done_(files_.size(), false),
          parkPrefix_(".sorvane-" + RandomPart(12) + "-") {}

    // Every file is judged before the first move, since the order of the moves depends on all of
    // them. It moves the results out, so it serves for one call.
    std::vector<UndoResult> Run(const std::atomic<bool>& running) {
        for (size_t index = 0; index < files_.size(); ++index)
            Judge(index);
        MoveBack(running);
        std::vector<UndoResult> shown;
        for (size_t index = 0; index < files_.size(); ++index) {
            // A file that a stop left undecided still holds the default outcome Failed; without
            // this test it would be shown as a failure.
            if (done_[index])
                shown.push_back(std::move(results_[index]));
        }
        return shown;
    }

private:
    // Decides a file that needs no move now, or adds its move back.
    void Judge(size_t index) {
        const UndoFile& file = files_[index];
        UndoResult& result = results_[index];
        result.to = file.origin;
        // places is never empty here: UndoFilesOf adds at least the new path of the entry that
        // introduced the file.
        result.from = file.now.empty() ? file.places.back() : file.now;
        if (file.now.empty())
            return Decide(index,
                          StatusOf(result.from).exists ? UndoOutcome::Replaced : UndoOutcome::Gone);
        if (file.now == file.origin)
            return Decide(index, UndoOutcome::AlreadyBack);
        if (FolderOf(file.now) != FolderOf(file.origin))
            return Decide(index, UndoOutcome::Gone); // moved to another folder since
        Return back;
        back.file = index;
        back.folder = FolderOf(file.now);
        back.nowName = LastPathName(file.now);
        back.oldName = LastPathName(file.origin);
        back.parkName = ParkName(file);
        // Both tests are needed. For "a.jpg" going back to "A.jpg", the old path finds this same
        // file only where the file system folds case; elsewhere it finds nothing or another file,
        // and the move is an ordinary one.
        back.caseOnly = ToLowerUtf8(back.nowName) == ToLowerUtf8(back.oldName) &&
                        IdentityOf(file.origin) == file.identity;
        returns_.push_back(std::move(back));
    }

    // A name the journal parked the file under is free again, unless the file stands there.
    std::string ParkName(const UndoFile& file) const {
        for (const std::string& place : file.places) {
            if (place != file.now && LastPathName(place).starts_with(".sorvane-") &&
                FolderOf(place) == FolderOf(file.now))
                return std::string(LastPathName(place));
        }
        // An entry belongs to one file, so its index keeps the new names of one undo apart: a file
        // whose newest entry is 4 gets the prefix followed by "4.renaming".
        return parkPrefix_ + std::to_string(file.newestEntry) + ".renaming";
    }

    void Decide(size_t index, UndoOutcome outcome) {
        results_[index].outcome = outcome;
        done_[index] = true;
    }

    void MoveBack(const std::atomic<bool>& running) {
        // A ring parks its first file: one the journal parked before, where the ring has one,
        // so that a stop inside it leaves the file where another undo finds it.
        std::stable_partition(returns_.begin(), returns_.end(), [&](const Return& back) {
            return !back.parkName.starts_with(parkPrefix_);
        });
        // wanted repeats the order of returns_, so the indexes that OrderMoves gives back fit
        // both. returns_ must not be reordered after this.
        std::vector<WantedMove> wanted;
        wanted.reserve(returns_.size());
        for (const Return& back : returns_)
            wanted.push_back({back.folder, back.nowName, back.oldName, back.caseOnly});
        const MoveOrder order = OrderMoves(wanted);
        for (const size_t refused : order.refused)
            Decide(returns_[refused].file, UndoOutcome::OriginalTaken);
        for (const MoveStep& step : order.steps) {
            // A stop waits for the end of a ring, because halfway through it a file may still
            // stand under its hidden name. Files not reached stay undecided.
            if (!running && !step.insideCycle)
                return;
            Carry(returns_[step.move], step.kind);
        }
    }

    // Park goes from the present name to the hidden one, Unpark from the hidden name to the old
    // one, and any other step straight from the present name to the old one.
    void Carry(Return& back, Kind kind) {
        UndoResult& result = results_[back.file];
        // Park has already decided this file, which never got its hidden name.
        if (kind == Kind::Unpark && back.parkFailed)
            return;
        const std::string& from = kind == Kind::Unpark ? back.parkName : back.nowName;
        const std::string& to = kind == Kind::Park ? back.parkName : back.oldName;
        const MoveResult moved = moves_.Move(back.folder, from, to);
        if (kind == Kind::Park) {
            // A successful Park decides nothing yet: the outcome comes with the Unpark of the same
            // file.
            back.parkFailed = moved != MoveResult::Moved;
            if (back.parkFailed)
                Decide(back.file, OutcomeOf(moved));
            return;
        }
        // When the old name cannot be given, the file first goes back to the name it had before
        // the undo. Only if that fails too does the result name the hidden path. The outcome still
        // tells why the first move failed.
        if (moved != MoveResult::Moved && kind == Kind::Unpark &&
            moves_.Move(back.folder, back.parkName, back.nowName) != MoveResult::Moved) {
            result.from = back.folder + back.parkName;
            result.note = "the file is kept as \"" + back.parkName + "\"";
        }
        Decide(back.file, OutcomeOf(moved));
    }

    std::vector<UndoFile> files_;
    std::vector<UndoResult> results_;
    std::vector<bool> done_;
    std::vector<Return> returns_;
    // Shared by the hidden names made in this undo; MoveBack tells them by it from those the
    // journal already used.
    std::string parkPrefix_;
    FolderMoves moves_;
};

} // namespace

std::vector<UndoResult> UndoJournal(const std::vector<UndoEntry>& entries,
                                    const std::atomic<bool>& running) {
    return Undoer(entries).Run(running);
}

} // namespace sorvane
