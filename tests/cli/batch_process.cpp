// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/batch_process.h"

#include "support/temp_tree.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sorvane::testing {

// Starts a program with its output going to two files, then waits for it and reads them back.
// SpawnBatch and FinishBatch must be given the same output folder, where the files stdout and
// stderr pass between them. A caller may signal the child between the two calls. Finish each pid
// once, since waitpid reaps it.
pid_t SpawnBatch(const std::vector<std::string>& arguments, const std::string& cwd,
                 const std::string& outputDir, const std::string& program) {
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const std::string out = outputDir + "/stdout", err = outputDir + "/stderr";
    const pid_t pid = fork();
    if (pid == 0) {
        const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int nullFd = open("/dev/null", O_RDONLY);
        dup2(nullFd, 0);
        dup2(outFd, 1);
        dup2(errFd, 2);
        if (chdir(cwd.c_str()) != 0)
            _exit(127);
        execv(argv[0], argv.data());
        // Reached only if execv failed. _exit ends the child without running the exit handlers it
        // copied from the test process.
        _exit(127);
    }
    return pid;
}

BatchResult FinishBatch(pid_t pid, const std::string& outputDir) {
    int status = 0;
    waitpid(pid, &status, 0);
    BatchResult result;
    // A process killed by a signal is reported as a shell would do it: SIGINT, number 2, gives
    // 130.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = ReadFile(outputDir + "/stdout");
    result.err = ReadFile(outputDir + "/stderr");
    return result;
}

BatchResult RunBatch(const std::vector<std::string>& arguments, const std::string& cwd) {
    TempTree output;
    return FinishBatch(SpawnBatch(arguments, cwd, output.Root()), output.Root());
}

BatchResult RunBatchProgram(const std::string& program, const std::vector<std::string>& arguments) {
    TempTree output;
    return FinishBatch(SpawnBatch(arguments, "/", output.Root(), program), output.Root());
}

} // namespace sorvane::testing
