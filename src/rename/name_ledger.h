// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace sorvane {

// The names a test run's folder would hold after the renames simulated so far: the files on
// disk, minus those renamed away, plus the new names given. A test run asks it the questions
// that the real run's moves would answer, so that its lights are the ones the real run gets.
class NameLedger {
public:
    // Empty when a file could take path now; otherwise why not, in plain words.
    std::string Problem(const std::string& folder, const std::string& name);
    // Records the move of from to to (full paths) as done.
    void Move(const std::string& from, const std::string& to);
    // Records that nothing is at path any more: on a file system that folds case, the other
    // spelling of a file that moved away.
    void Vacate(const std::string& path);

private:
    bool FolderWritable(const std::string& folder);

    std::unordered_set<std::string> given_;
    std::unordered_set<std::string> vacated_;
    std::unordered_map<std::string, int> folderErrors_; // 0: writable
};

} // namespace sorvane
