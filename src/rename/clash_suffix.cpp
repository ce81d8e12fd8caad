// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/clash_suffix.h"

#include "platform/file_name_pieces.h"
#include "platform/file_names.h"
#include "platform/folder_listing.h"
#include "platform/text.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unordered_map>
#include <unordered_set>

namespace sorvane {
namespace {

using Names = std::unordered_map<uint32_t, std::unordered_set<std::string>>;

bool Holds(const Names& names, uint32_t folder, const std::string& name) {
    const auto entry = names.find(folder);
    return entry != names.end() && entry->second.contains(name);
}

class TakenNames {
public:
    TakenNames(const RenameJob& job, const std::vector<PlannedRename>& plans,
               const std::vector<size_t>& movable)
        : job_(job) {
        for (const size_t index : movable) {
            leaving_[plans[index].folder].insert(plans[index].oldName);
            wanted_[plans[index].folder].insert(plans[index].newName);
        }
    }

    // Whether name is kept by a file that stays, or given to a row already.
    bool Taken(const PlannedRename& plan, const std::string& name) const {
        return Holds(given_, plan.folder, name) || Stays(plan, name);
    }
    // Whether a row may take name as a substitute: nobody has it or wants it.
    bool Free(const PlannedRename& plan, const std::string& name) const {
        return !Holds(wanted_, plan.folder, name) && !Taken(plan, name);
    }
    void Give(const PlannedRename& plan, const std::string& name) {
        given_[plan.folder].insert(name);
    }

private:
    // A file under name that no move takes away. Where the file system folds case, a lookup
    // of the row's own name in other letters finds the row's file, so only an entry spelled
    // that way counts.
    bool Stays(const PlannedRename& plan, const std::string& name) const {
        if (Holds(leaving_, plan.folder, name))
            return false;
        const std::string& folder = FolderOf(job_, plan);
        struct stat info {};
        if (fstatat(AT_FDCWD, (folder + name).c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            return errno != ENOENT;
        if (ToLowerUtf8(name) != ToLowerUtf8(plan.oldName))
            return true;
        const std::optional<FolderListing> listing = FolderListing::Open(folder);
        return !listing || listing->Holds(name);
    }

    const RenameJob& job_;
    Names leaving_; // old names of the files that move
    Names wanted_;  // the new names the options give
    Names given_;   // the names handed out so far
};

// How far the numbers go: a folder that cannot be looked into answers every name as taken.
constexpr int kLastNumber = 9999;

std::optional<std::string> FreeNumberedName(const TakenNames& names, const PlannedRename& plan) {
    for (int number = 2; number <= kLastNumber; ++number) {
        std::string name = NumberedName(plan.newName, number);
        if (!IsPlainFileName(name))
            return std::nullopt; // too long for a number
        if (names.Free(plan, name))
            return name;
    }
    return std::nullopt;
}

} // namespace

void SuffixTakenNames(const RenameJob& job, std::vector<PlannedRename>& plans) {
    std::vector<size_t> movable;
    for (size_t index = 0; index < plans.size(); ++index) {
        if (!plans[index].unchanged && !plans[index].refused)
            movable.push_back(index);
    }
    TakenNames names(job, plans, movable);
    std::vector<size_t> clashing;
    for (const size_t index : movable) {
        const PlannedRename& plan = plans[index];
        if (names.Taken(plan, plan.newName))
            clashing.push_back(index);
        else
            names.Give(plan, plan.newName);
    }
    for (const size_t index : clashing) {
        PlannedRename& plan = plans[index];
        const std::optional<std::string> name = FreeNumberedName(names, plan);
        if (!name)
            continue; // the move finds its name taken and the row says so
        names.Give(plan, *name);
        std::string reason = plan.newName + " is taken: " +
                             (*name == plan.oldName ? "keeps its name" : "named " + *name);
        plan.reason = plan.reason.empty() ? reason : plan.reason + "; " + reason;
        plan.unchanged = *name == plan.oldName;
        plan.newName = *name;
    }
}

} // namespace sorvane
