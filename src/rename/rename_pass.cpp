// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/error_text.h"
#include "platform/file_names.h"
#include "platform/folder_listing.h"
#include "platform/text.h"
#include "rename/clash_suffix.h"
#include "rename/move_order.h"
#include "rename/planned_file_looks.h"
#include "rename/rename_moves.h"
#include "rename/rename_step.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unordered_map>

namespace sorvane {
namespace {

// How many steps are journalled at once: one durable write of the journal per batch instead
// of one per file, while a stop still leaves at most a batch of lines for moves that never
// happened (which an undo passes over). Each sync also commits the file system's own record
// of the renames before it, so the batches grow: a small job starts moving at once, a large
// one syncs a few dozen times instead of hundreds.
constexpr size_t kFirstBatchSteps = 64;
constexpr size_t kLargestBatchSteps = 8192;

std::vector<PlannedRename> PlanAll(RenameJob& job, const std::atomic<bool>& running) {
    if (!job.searchPlans.empty() &&
        job.searchPlans.size() == static_cast<size_t>(job.list.RowCount()))
        return std::move(job.searchPlans);
    std::vector<PlannedRename> plans;
    plans.reserve(static_cast<size_t>(job.list.RowCount()));
    for (int index = 0; running && index < job.list.RowCount();) {
        if (auto plan = PlanRename(job, index)) {
            plans.push_back(std::move(*plan));
            ++index;
        }
    }
    return plans;
}

// Whether a change of letter case alone would find its new name taken by the file itself, on a
// file system that ignores case (a FAT stick, some shares): such a move goes through another
// name. One look per folder tells: there, the new spelling of a file answers a lookup, yet the
// folder holds no entry spelled that way (inode numbers cannot tell, since some such file
// systems give the two spellings different ones). A folder where the first such change finds
// its new name free, or listed as it is spelled, keeps case apart for all of them.
class CaseFolding {
public:
    bool FoldsToItself(const std::string& folder, const PlannedRename& plan) {
        auto known = folds_.find(plan.folder);
        if (known != folds_.end() && !known->second)
            return false;
        if (ToLowerUtf8(plan.oldName) != ToLowerUtf8(plan.newName))
            return false;
        if (known == folds_.end())
            known = folds_.emplace(plan.folder, Folds(folder, plan)).first;
        return known->second;
    }

private:
    static bool Folds(const std::string& folder, const PlannedRename& plan) {
        struct stat info {};
        const std::string target = folder + plan.newName;
        if (fstatat(AT_FDCWD, target.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            return false;
        const std::optional<FolderListing> listing = FolderListing::Open(folder);
        return listing && !listing->Holds(plan.newName);
    }

    std::unordered_map<uint32_t, bool> folds_; // by the folder's number
};

// The plans that get a move, in list order; the others show their outcome now, with the size
// and dates of a file the search listed by name alone.
std::vector<size_t> Movable(RenameJob& job, std::vector<PlannedRename>& plans) {
    if (job.suffixTakenNames)
        SuffixTakenNames(job, plans);
    std::vector<size_t> movable;
    movable.reserve(plans.size());
    std::vector<PlannedRename*> unmoved;
    CaseFolding folding;
    for (size_t index = 0; index < plans.size(); ++index) {
        PlannedRename& plan = plans[index];
        if (plan.unchanged || plan.refused) {
            unmoved.push_back(&plan);
            continue;
        }
        plan.caseOnly = folding.FoldsToItself(FolderOf(job, plan), plan);
        movable.push_back(index);
    }
    LookAtPlannedFiles(job, unmoved, false);
    for (const PlannedRename* plan : unmoved)
        ShowUnmoved(job, *plan);
    return movable;
}

std::vector<WantedMove> Wanted(const RenameJob& job, const std::vector<PlannedRename>& plans,
                               const std::vector<size_t>& movable) {
    std::vector<WantedMove> wanted;
    wanted.reserve(movable.size());
    for (const size_t index : movable) {
        const PlannedRename& plan = plans[index];
        wanted.push_back({FolderOf(job, plan), plan.oldName, plan.newName, plan.caseOnly});
    }
    return wanted;
}

class StepRunner {
public:
    StepRunner(RenameJob& job, std::vector<PlannedRename>& plans, std::vector<size_t> movable,
               std::vector<MoveStep> steps)
        : job_(job), plans_(plans), movable_(std::move(movable)), steps_(std::move(steps)) {}

    void Run(const std::atomic<bool>& running) {
        size_t size = kFirstBatchSteps;
        size_t begin = 0, end = BatchEnd(0, size);
        Look(begin, end);
        while (begin < steps_.size()) {
            size = std::min(size * 2, kLargestBatchSteps);
            const size_t next = BatchEnd(end, size);
            // The next batch's files are looked at on another core while this batch moves: a
            // file waits for every move that frees its name and a batch never ends inside a
            // ring, so no move of this batch gives or takes the old name of a file of the next.
            LookAhead ahead(*this, end, next);
            if (!Journal(begin, end) || !Move(begin, end, running))
                return;
            ahead.Wait();
            begin = end;
            end = next;
        }
    }

private:
    // A look at steps begin to end on a thread of its own, done by the time it is waited for
    // or destroyed.
    class LookAhead {
    public:
        LookAhead(StepRunner& runner, size_t begin, size_t end) {
            if (begin == end)
                return;
            try {
                thread_ = std::thread([&runner, begin, end] { runner.Look(begin, end, 1); });
            } catch (const std::system_error&) {
                runner.Look(begin, end); // no thread: the look is done before the moves
            }
        }
        LookAhead(const LookAhead&) = delete;
        LookAhead& operator=(const LookAhead&) = delete;
        ~LookAhead() { Wait(); }

        void Wait() {
            if (thread_.joinable())
                thread_.join();
        }

    private:
        std::thread thread_;
    };

    // False when a stop came: only the steps inside a ring are made after one.
    bool Move(size_t begin, size_t end, const std::atomic<bool>& running) {
        for (size_t step = begin; step < end; ++step) {
            if (!running && !steps_[step].insideCycle)
                return false;
            CarryOutStep(job_, Plan(step), steps_[step].kind);
        }
        return true;
    }

    PlannedRename& Plan(size_t step) { return plans_[movable_[steps_[step].move]]; }

    // A batch never ends inside a ring: a journal that fails there would strand its parked
    // file under the parked name.
    size_t BatchEnd(size_t begin, size_t size) const {
        size_t end = std::min(steps_.size(), begin + size);
        while (end < steps_.size() && steps_[end].insideCycle)
            ++end;
        return end;
    }

    // The files of a batch, just before it moves them: a file is looked at by its old name
    // at its first step, which a ring's parking and its last step never leave the batch of.
    void Look(size_t begin, size_t end, size_t threads = 0) {
        std::vector<PlannedRename*> files;
        files.reserve(end - begin);
        for (size_t step = begin; step < end; ++step) {
            if (steps_[step].kind != MoveStep::Kind::Unpark)
                files.push_back(&Plan(step));
        }
        LookAtPlannedFiles(job_, files, !job_.testRun && job_.undoLog, threads);
    }

    // Writes the steps' lines ahead; false, with the first row red, when it cannot.
    bool Journal(size_t begin, size_t end) {
        if (job_.testRun || !job_.undoLog)
            return true;
        std::vector<UndoEntry> entries;
        entries.reserve(end - begin);
        for (size_t step = begin; step < end; ++step) {
            const PlannedRename& plan = Plan(step);
            if (!plan.identity)
                continue;
            const auto [from, to] = NamesOf(job_, plan, steps_[step].kind);
            const std::string& folder = FolderOf(job_, plan);
            entries.push_back({folder + from, folder + to, *plan.identity});
        }
        const int error = job_.undoLog->RecordAhead(entries);
        if (error == 0)
            return true;
        RefuseRename(job_, Plan(begin),
                     job_.undoLog->Path().empty()
                         ? "Not renamed: no folder can hold the undo journal (neither "
                           "XDG_STATE_HOME nor HOME is set, and the account has no home folder)"
                         : "Not renamed: the undo journal could not be written (" +
                               ErrorText(error) + ")");
        return false;
    }

    RenameJob& job_;
    std::vector<PlannedRename>& plans_;
    std::vector<size_t> movable_;
    std::vector<MoveStep> steps_;
};

} // namespace

void RenameRows(RenameJob& job, const std::atomic<bool>& running) {
    std::vector<PlannedRename> plans = PlanAll(job, running);
    if (!running)
        return;
    std::vector<size_t> movable = Movable(job, plans);
    MoveOrder order = OrderMoves(Wanted(job, plans, movable));
    std::vector<PlannedRename*> refused;
    for (const size_t index : order.refused)
        refused.push_back(&plans[movable[index]]);
    LookAtPlannedFiles(job, refused, false);
    for (const PlannedRename* plan : refused)
        RefuseRename(job, *plan, NameClaimedReason(plan->newName));
    StepRunner(job, plans, std::move(movable), std::move(order.steps)).Run(running);
}

} // namespace sorvane
