#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace sorvane::testing {

struct BatchResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// sorvane-batch started with arguments in folder cwd, its output going to files in outputDir.
pid_t SpawnBatch(const std::vector<std::string>& arguments, const std::string& cwd,
                 const std::string& outputDir);
BatchResult FinishBatch(pid_t pid, const std::string& outputDir);

BatchResult RunBatch(const std::vector<std::string>& arguments, const std::string& cwd = "/");

} // namespace sorvane::testing
