// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/case_folding_folder.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace sorvane::testing {

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// FAT32 as on a memory stick: mkfs.vfat makes it from this size with 512-byte clusters. The
// image is sparse, so it takes about 1 MB of disk.
constexpr off_t kImageBytes = off_t{64} << 20;
constexpr auto kMountWait = 5s;
constexpr auto kToolWait = 10s;

// The program's path, also in the sbin folders that a user's PATH often lacks (mkfs.vfat).
std::string FindTool(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(std::string(path != nullptr ? path : "") +
                               ":/usr/local/sbin:/usr/sbin:/sbin:/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::string candidate = folder + "/" + name;
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

// Starts the program with no input and its output in log. A program tied to this thread gets
// SIGTERM when the thread ends, so a test that crashes leaves no file system mounted: fusefat
// unmounts on SIGTERM.
pid_t Start(const std::vector<std::string>& arguments, const std::string& log, bool tied) {
    // Everything the child needs is made before the fork: between fork and exec a threaded
    // program may call only what is async-signal-safe.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child != 0)
        return child;
    if (tied && (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent))
        _exit(127);
    const int input = open("/dev/null", O_RDONLY);
    const int output = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (input < 0 || output < 0 || dup2(input, 0) < 0 || dup2(output, 1) < 0 || dup2(output, 2) < 0)
        _exit(127);
    execv(argv[0], argv.data());
    _exit(127);
}

// The wait status once the child has ended, or nothing while it still runs after the wait.
std::optional<int> WaitFor(pid_t child, std::chrono::milliseconds wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        int status = 0;
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child || (ended < 0 && errno != EINTR))
            return status;
        if (std::chrono::steady_clock::now() >= until)
            return std::nullopt;
        std::this_thread::sleep_for(10ms);
    }
}

void Stop(pid_t child) {
    kill(child, SIGTERM);
    if (!WaitFor(child, 2s)) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
}

// Whether the program ran to a successful end within the tool's wait.
bool Run(const std::vector<std::string>& arguments, const std::string& log) {
    const pid_t child = Start(arguments, log, false);
    if (child < 0)
        return false;
    const std::optional<int> status = WaitFor(child, kToolWait);
    if (!status) {
        Stop(child);
        return false;
    }
    return WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
}

// The last line a tool wrote, which is where its complaint is.
std::string LastLine(const std::string& log) {
    std::ifstream file(log);
    std::string line, last;
    while (std::getline(file, line))
        if (line.find_first_not_of(" \t\r") != std::string::npos)
            last = line;
    return last.empty() ? "no message" : last;
}

// Whether another file system is mounted on the folder: its device differs from its parent's.
bool Mounted(const std::string& folder) {
    struct stat self {
    }, parent{};
    return stat(folder.c_str(), &self) == 0 && stat((folder + "/..").c_str(), &parent) == 0 &&
           self.st_dev != parent.st_dev;
}

bool Exists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

} // namespace

CaseFoldingFolder::CaseFoldingFolder() {
    try {
        whyNot_ = Mount();
    } catch (const std::exception& error) {
        whyNot_ = error.what();
    }
    if (!whyNot_.empty())
        Unmount();
}

CaseFoldingFolder::~CaseFoldingFolder() {
    Unmount();
}

std::string CaseFoldingFolder::Root() const {
    return Ready() ? mountPoint_ + "/" : std::string();
}

std::string CaseFoldingFolder::Mount() {
    if (access("/dev/fuse", R_OK | W_OK) != 0)
        return std::string("/dev/fuse cannot be used: ") + std::strerror(errno);
    const std::string mkfs = FindTool("mkfs.vfat");
    const std::string fusefat = FindTool("fusefat");
    // fuse3, which takes the place of fuse where it is installed, names it fusermount3.
    unmountTool_ = FindTool("fusermount");
    if (unmountTool_.empty())
        unmountTool_ = FindTool("fusermount3");
    if (mkfs.empty())
        return "mkfs.vfat is missing (Debian package dosfstools)";
    if (fusefat.empty())
        return "fusefat is missing (Debian package fusefat)";
    if (unmountTool_.empty())
        return "fusermount is missing (Debian package fuse or fuse3)";

    std::string pattern = (fs::temp_directory_path() / "sorvane-fat-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        return std::string("no temporary folder: ") + std::strerror(errno);
    folder_ = pattern;
    const std::string image = folder_ + "/fat32.img";
    const int file = open(image.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    const bool sized = file >= 0 && ftruncate(file, kImageBytes) == 0;
    const int error = errno;
    if (file >= 0)
        close(file);
    if (!sized)
        return "no image file: " + std::string(std::strerror(error));
    // No volume label: fusefat would list the label's entry as a file.
    if (!Run({mkfs, "-F", "32", image}, folder_ + "/mkfs.log"))
        return "mkfs.vfat failed: " + LastLine(folder_ + "/mkfs.log");

    mountPoint_ = folder_ + "/mount";
    if (mkdir(mountPoint_.c_str(), 0700) != 0)
        return "no mount point: " + std::string(std::strerror(errno));
    // In the foreground, so that its process is ours to wait for and to end. Writing is
    // fusefat's experimental mode, rw+. The kernel keeps no names or attributes: it takes
    // "a.txt" and "A.txt" for two files, so a cached "a.txt" would outlive the removal of
    // "A.txt". No use_ino: fusefat's numbers are start clusters, 0 for every empty file.
    const std::string log = folder_ + "/fusefat.log";
    fusefat_ = Start({fusefat, "-f", "-o", "rw+,entry_timeout=0,negative_timeout=0,attr_timeout=0",
                      image, mountPoint_},
                     log, true);
    if (fusefat_ < 0)
        return std::string("fusefat did not start: ") + std::strerror(errno);
    const auto until = std::chrono::steady_clock::now() + kMountWait;
    while (!Mounted(mountPoint_)) {
        if (WaitFor(fusefat_, 0ms)) {
            fusefat_ = -1;
            return "fusefat ended without mounting: " + LastLine(log);
        }
        if (std::chrono::steady_clock::now() >= until)
            return "the FAT image was not mounted within 5 s: " + LastLine(log);
        std::this_thread::sleep_for(10ms);
    }

    const std::string probe = mountPoint_ + "/A.txt";
    const int made = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (made < 0)
        return "no file can be made on the mounted image: " + std::string(std::strerror(errno));
    close(made);
    const bool folds = Exists(mountPoint_ + "/a.txt");
    unlink(probe.c_str());
    if (!folds)
        return "the mounted image does not fold case";
    return {};
}

void CaseFoldingFolder::Unmount() {
    if (fusefat_ > 0) {
        // Lazily when a file is still open there: the folder goes at once, fusefat when the
        // file is closed.
        if (!Run({unmountTool_, "-u", mountPoint_}, folder_ + "/unmount.log"))
            Run({unmountTool_, "-u", "-z", mountPoint_}, folder_ + "/unmount.log");
        if (!WaitFor(fusefat_, kMountWait))
            Stop(fusefat_);
        fusefat_ = -1;
    }
    // While something is still mounted there, removing would reach into it.
    if (!folder_.empty() && !Mounted(mountPoint_)) {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    folder_.clear();
}

} // namespace sorvane::testing
