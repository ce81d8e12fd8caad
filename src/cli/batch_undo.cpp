#include "cli/batch_commands.h"
#include "cli/batch_job.h"
#include "rename/undo_log.h"

#include <cstdio>
#include <fstream>
#include <vector>

namespace sorvane {
namespace {

// Why a file was left alone, as its own line on standard error.
const char* Reason(UndoOutcome outcome) {
    switch (outcome) {
    case UndoOutcome::Gone:
        return "moved or deleted since, left alone";
    case UndoOutcome::Replaced:
        return "replaced by another file since, left alone";
    case UndoOutcome::OriginalTaken:
        return "its old name is taken by another file, left alone";
    case UndoOutcome::Restored:
    case UndoOutcome::Failed:
        break;
    }
    return "cannot be renamed back";
}

int RunUndo(const CommandLine& line) {
    const std::string file = line.operands[0];
    std::ifstream log(file, std::ios::binary);
    if (!log)
        return UsageError("cannot read the undo log " + file);
    std::vector<std::string> lines;
    for (std::string text; std::getline(log, text);) {
        if (!text.empty())
            lines.push_back(text);
    }
    bool allRestored = true;
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        const auto entry = ParseUndoLine(*it);
        if (!entry) {
            std::fprintf(stderr, "sorvane-batch: line %zu of %s is not an undo entry\n",
                         static_cast<size_t>(lines.rend() - it), file.c_str());
            allRestored = false;
            continue;
        }
        const UndoOutcome outcome = UndoRename(*entry);
        if (outcome == UndoOutcome::Restored) {
            std::printf("%s -> %s\n", entry->to.c_str(), entry->from.c_str());
            continue;
        }
        std::fprintf(stderr, "sorvane-batch: %s: %s\n", entry->to.c_str(), Reason(outcome));
        allRestored = false;
    }
    return allRestored ? 0 : 1;
}

} // namespace

const SubCommand& UndoCommand() {
    static const SubCommand command{"undo", {}, "FILE", 1, RunUndo};
    return command;
}

} // namespace sorvane
