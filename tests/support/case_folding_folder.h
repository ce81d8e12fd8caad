// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <sys/types.h>

namespace sorvane::testing {

// A folder on a file system that folds letter case, mounted for one test and unmounted after.
// It is a FAT32 image, like a memory stick's, mounted through FUSE by fusefat: a kernel may
// have neither vfat nor ext4's casefold, and FUSE needs no module of its own. Where it differs
// from the kernel's vfat, which a test must allow for:
// - each spelling of a name has an inode number of its own ("A.txt" and "a.txt" differ);
// - renameat2 with RENAME_NOREPLACE fails with EINVAL even to a free name (FUSE 2 has no
//   rename flags), and link() fails with EPERM (FAT has no hard links), so a move that never
//   replaces has no atomic way here;
// - a replacing rename() from "A.txt" to "a.txt" changes the case;
// - opening a file that exists with O_TRUNC does not shorten it, and appending fails with
//   EPERM: write each file once, as a new file.
class CaseFoldingFolder {
public:
    CaseFoldingFolder();  // tries to make and mount one; never throws
    ~CaseFoldingFolder(); // unmounts and removes the image
    CaseFoldingFolder(const CaseFoldingFolder&) = delete;
    CaseFoldingFolder& operator=(const CaseFoldingFolder&) = delete;

    bool Ready() const { return whyNot_.empty(); }
    const std::string& WhyNot() const { return whyNot_; } // when not ready: why, for GTEST_SKIP()
    std::string Root() const; // ends with "/"; empty when not ready, to reach no real folder

private:
    // Empty when mounted and seen to fold case; else the reason it is not.
    std::string Mount();
    void Unmount();

    std::string whyNot_;
    std::string folder_; // holds the image, the mount point and the tools' output
    std::string mountPoint_;
    std::string unmountTool_;
    pid_t fusefat_ = -1;
};

} // namespace sorvane::testing
