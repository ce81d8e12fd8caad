// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"
#include "app/version.h"
#include "cli/batch_commands.h"
#include "cli/batch_filters.h"
#include "cli/batch_job.h"
#include "platform/heap_growth.h"
#include "platform/translation.h"

#include <algorithm>
#include <cstdio>

namespace sorvane {
namespace {

// Turns the command line into one call of a sub-command. main prepares the heap and the
// translations, then Run answers help and version requests, finds the mode named by the first
// argument and parses the rest against the options that mode accepts. Operands are counted before
// the command runs, so a wrong command line ends in UsageError with no work begun. Otherwise the
// command's own result becomes the exit status.
const SubCommand* FindSubCommand(const std::string& name) {
    for (const SubCommand* command : {&FindCommand(), &RenameCommand(), &ConvertCommand(),
                                      &DownloadCommand(), &UndoCommand()}) {
        if (name == command->name)
            return command;
    }
    return nullptr;
}

bool WantsHelp(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        // After "--" everything is an operand, so a file named "--help" does not ask for help.
        if (argument == "--")
            return false;
        if (argument == "--help" || argument == "-h")
            return true;
    }
    return false;
}

int Run(const std::vector<std::string>& arguments) {
    if (WantsHelp(arguments)) {
        std::fputs(kBatchUsage, stdout);
        return 0;
    }
    if (!arguments.empty() && arguments[0] == "--version") {
        std::printf("sorvane-batch %s\n", kVersion);
        return 0;
    }
    if (arguments.empty() || arguments[0].starts_with("-"))
        return UsageError(Translated("no mode given"));
    const SubCommand* command = FindSubCommand(arguments[0]);
    if (command == nullptr)
        return UsageError(FilledIn(Translated("unknown mode %1"), {arguments[0]}));
    std::vector<OptionSpec> accepted(command->options.begin(), command->options.end());
    // The filters are accepted just for a mode that searches; elsewhere the parser is not told of
    // them.
    if (command->searches) {
        const std::span<const OptionSpec> filters = SearchFilterOptions();
        accepted.insert(accepted.end(), filters.begin(), filters.end());
    }
    std::string error;
    const auto line = ParseCommandLine({arguments.begin() + 1, arguments.end()}, accepted, error);
    if (!line)
        return UsageError(error);
    if (line->Has("--log") && line->Value("--log").empty())
        return UsageError(FilledIn(Translated("option %1 needs a file name"), {"--log"}));
    // A list of files stands in for FOLDER, the last operand.
    const bool listed = line->Has("--files-from");
    const size_t most = command->operandCount - (listed ? 1 : 0);
    // With a list the count is exact: a mode of three operands then takes two, neither more nor
    // fewer. Without one, fewestOperands applies.
    const size_t fewest = listed ? most : std::min(command->fewestOperands, most);
    if (line->Has("--files-from") && line->Value("--files-from").empty())
        return UsageError(FilledIn(Translated("option %1 needs a file name"), {"--files-from"}));
    // Tested before the general count, so that a surplus FOLDER gets a message of its own.
    if (listed && line->operands.size() > most)
        return UsageError(Translated("FOLDER is left out with --files-from"));
    // An empty last operand is refused like a missing one, with the message that names what the
    // mode needs.
    if (line->operands.size() < fewest || line->operands.size() > most ||
        (!line->operands.empty() && line->operands.back().empty())) {
        const bool tooMany = line->operands.size() > most;
        const char* problem =
            tooMany ? Translated("too many operands; %1 needs %2") : Translated("%1 needs %2");
        return UsageError(FilledIn(problem, {command->name, command->operandNames}));
    }
    return command->run(*line);
}

} // namespace
} // namespace sorvane

int main(int argc, char** argv) {
    sorvane::GrowHeapInLargeSteps();
    sorvane::StartTranslationsOfProgram();
    return sorvane::Run({argv + 1, argv + argc});
}
