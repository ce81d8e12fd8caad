#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sorvane {

struct BatchOptions {
    bool help = false;
    bool version = false;
    std::string mode;
    std::string filter;
    bool subfolders = false;
    bool json = false;
    std::string logFile;
    std::string folder;
};

// The options of a command line (without the program name), or absent with a message in
// error when the line is not valid.
std::optional<BatchOptions> ParseBatchOptions(const std::vector<std::string>& arguments,
                                              std::string& error);

extern const char* const kBatchUsage;

// The folder as a job receives it: made absolute against the current folder when relative,
// ending with "/".
std::string JobFolderText(const std::string& folder);

} // namespace sorvane
