// SPDX-License-Identifier: GPL-3.0-or-later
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

// sorvane-batch (or program) started with arguments in folder cwd, its output going to files
// in outputDir.
pid_t SpawnBatch(const std::vector<std::string>& arguments, const std::string& cwd,
                 const std::string& outputDir, const std::string& program = SORVANE_BATCH);
BatchResult FinishBatch(pid_t pid, const std::string& outputDir);

BatchResult RunBatch(const std::vector<std::string>& arguments, const std::string& cwd = "/");
// The same with another copy of the program.
BatchResult RunBatchProgram(const std::string& program, const std::vector<std::string>& arguments);

} // namespace sorvane::testing
