// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imaging/convert_options.h"

#include <string>

namespace sorvane {

// What a Convert job does with a new image whose name (beside its original or under the
// output folder) may be taken, decided before the image is drawn.
struct TargetChoice {
    enum class Action {
        Place,   // write it under target, which is free
        Replace, // write it over the file at target in one rename
        Skip,    // a file stands there and stays: draw nothing
        Fail,    // something that is no file stands there and stays
    };
    Action action = Action::Place;
    std::string target{};  // where the new image goes
    int number = 0;        // n of "name (n).ext" in target; 0 for the name itself
    bool isSource = false; // the file at target is the source itself, as a name that differs
                           // only in letter case is on a file system that ignores case
    std::string reason{};  // why the image is not simply written under its own name
};

// The highest n of "name (n).ext": past it every name counts as taken.
inline constexpr int kLastNumber = 9999;

// What stands at target (not following a link) decides, with the choice for a name taken;
// sourceFd is the source open for reading.
TargetChoice ChooseTarget(const std::string& target, int sourceFd, ExistingFile existing);

// target's folder and its name with " (number)" before the extension.
std::string NumberedTarget(const std::string& target, int number);

// Why a new image went under a numbered name instead of target.
std::string RenamedReason(const std::string& target, const std::string& numbered);

// Why a new image was not written because a file stands at target.
std::string SkippedReason(const std::string& target);

} // namespace sorvane
