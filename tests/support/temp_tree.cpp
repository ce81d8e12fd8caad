// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/temp_tree.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace sorvane::testing {

namespace fs = std::filesystem;

// Gives a test a folder of its own with a unique name, fills it with files of a wanted size and
// time, and deletes it at the end. The constructors set root_, on which the other methods build
// their paths. The destructor first restores access rights, so that the deletion can get through.
// Two free functions read and write a whole file as bytes.
TempTree::TempTree(Place place) {
    std::error_code unused;
    const fs::path parent = place == Place::Memory && fs::is_directory("/dev/shm", unused) &&
                                    access("/dev/shm", W_OK) == 0
                                ? fs::path("/dev/shm")
                                : fs::temp_directory_path();
    std::string pattern = (parent / "sorvane-test-XXXXXX").string();
    // mkdtemp puts the name it chose in place of the X's, so pattern holds the real path
    // afterwards.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
}

// The delegated constructor has finished before Add runs, so if Add throws, the destructor still
// removes the folder.
TempTree::TempTree(const std::vector<File>& files) : TempTree() {
    for (const File& file : files)
        Add(file);
}

TempTree::~TempTree() {
    std::error_code ignored;
    // A test may have taken rights away, and a folder without them cannot be listed or emptied.
    // The root comes first because the walk starts by opening it.
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (auto it = fs::recursive_directory_iterator(
             root_, fs::directory_options::skip_permission_denied, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        // The rights are added before increment steps down into the folder. Links are passed over,
        // as the change would reach their target.
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(root_, ignored);
}

void TempTree::AddFolder(const std::string& relative) const {
    fs::create_directories(Path(relative));
}

void TempTree::Add(const File& file) const {
    const fs::path path = Path(file.path);
    fs::create_directories(path.parent_path());
    { std::ofstream create(path, std::ios::binary); }
    fs::resize_file(path, file.size);
    if (file.mtime != 0) {
        const timespec times[2] = {{file.mtime, 0}, {file.mtime, 0}};
        utimensat(AT_FDCWD, path.c_str(), times, 0);
    }
}

std::set<std::string> TempTree::Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(root_))
        names.insert(entry.path().filename().string());
    return names;
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

void WriteFile(const std::string& path, const std::string& contents) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << contents;
}

} // namespace sorvane::testing
