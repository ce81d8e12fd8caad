// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/existing_target.h"

#include "platform/file_name_pieces.h"
#include "platform/file_names.h"

#include <sys/stat.h>

namespace sorvane {
namespace {

// Decides where a new image goes by looking at what stands under its name, without creating or
// changing anything. A free name is taken at once; for a taken one the ExistingFile choice leads
// to a skip, a numbered name or a replacement. A link counts as standing even when it leads
// nowhere, because lstat looks at the link itself.
bool Stands(const std::string& path, struct stat& facts) {
    return lstat(path.c_str(), &facts) == 0;
}

// The first "name (n).ext" from 2 on under which nothing stands.
TargetChoice NumberedChoice(const std::string& target) {
    struct stat facts {};
    for (int number = 2; number <= kLastNumber; ++number) {
        std::string numbered = NumberedTarget(target, number);
        if (!Stands(numbered, facts))
            return {TargetChoice::Action::Place, numbered, number, false,
                    RenamedReason(target, numbered)};
    }
    // Reached when every number from 2 to kLastNumber is taken: the image is skipped rather than
    // written over one of them.
    return {TargetChoice::Action::Skip, target, 0, false, SkippedReason(target)};
}

} // namespace

TargetChoice ChooseTarget(const std::string& target, int sourceFd, ExistingFile existing) {
    struct stat facts {
    }, source{};
    if (!Stands(target, facts))
        return {TargetChoice::Action::Place, target};
    switch (existing) {
    case ExistingFile::Skip:
        break;
    case ExistingFile::Rename:
        return NumberedChoice(target);
    case ExistingFile::Replace:
        // A link is replaced by nothing and written through by nothing.
        if (!S_ISREG(facts.st_mode))
            return {TargetChoice::Action::Fail, target, 0, false,
                    "Something other than a file is named " + std::string(LastPathName(target)) +
                        ": left as it is"};
        // Device and inode together identify a file, so another spelling or a hard link of the
        // source is recognised where comparing names would miss it. If fstat fails, the file
        // counts as a different one.
        const bool isSource = fstat(sourceFd, &source) == 0 && source.st_dev == facts.st_dev &&
                              source.st_ino == facts.st_ino;
        return {TargetChoice::Action::Replace, target, 0, isSource, {}};
    }
    return {TargetChoice::Action::Skip, target, 0, false, SkippedReason(target)};
}

std::string NumberedTarget(const std::string& target, int number) {
    // For "a/b.png" the name starts at 2. Without a slash rfind gives npos, which wraps to 0 when
    // 1 is added, so the whole text is the name.
    const size_t name = target.rfind('/') + 1;
    return target.substr(0, name) + NumberedName(std::string_view(target).substr(name), number);
}

// Names are given without their folder, which NumberedTarget leaves unchanged.
std::string RenamedReason(const std::string& target, const std::string& numbered) {
    return NameTakenReason(LastPathName(target)) + ": the new image is " +
           std::string(LastPathName(numbered));
}

std::string SkippedReason(const std::string& target) {
    return NameTakenReason(LastPathName(target)) + ": left as it is";
}

} // namespace sorvane
