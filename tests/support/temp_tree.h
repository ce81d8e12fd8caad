// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace sorvane::testing {

// A throwaway folder, removed with everything in it when the object goes.
class TempTree {
public:
    struct File {
        std::string path; // relative to the root; folders on the way are made
        uint64_t size = 0;
        int64_t mtime = 0; // seconds since the epoch; 0 leaves the time of creation
    };

    // Memory: in /dev/shm where it exists, for trees of very many files, which a disk is slow
    // to delete.
    enum class Place { Disk, Memory };

    explicit TempTree(Place place = Place::Disk);
    explicit TempTree(const std::vector<File>& files);
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;
    ~TempTree();

    const std::string& Root() const { return root_; }
    std::string Path(const std::string& relative) const { return root_ + "/" + relative; }
    // The root with a trailing "/", as a job receives its folder.
    std::string JobFolder() const { return root_ + "/"; }

    void Add(const File& file) const;
    // The names of the entries directly in the root.
    std::set<std::string> Names() const;
    void AddFolder(const std::string& relative) const;

private:
    std::string root_;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& contents);

} // namespace sorvane::testing
