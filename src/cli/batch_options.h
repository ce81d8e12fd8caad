// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/settings.h"

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace sorvane {

// An option a sub-command accepts; one with a value is given as "--name VALUE" or
// "--name=VALUE".
struct OptionSpec {
    const char* name;
    bool takesValue;
};

// A sub-command's arguments after its name: the options given (a flag with an empty value;
// a repeated option keeps its last value) and the operands.
struct CommandLine {
    std::map<std::string, std::string> options;
    std::map<std::string, std::vector<std::string>> repeated; // every value, in order
    std::vector<std::string> operands;

    bool Has(const std::string& name) const { return options.contains(name); }
    std::string Value(const std::string& name) const;
};

// Absent, with a message in error, when an option is unknown or lacks its value. Arguments
// after "--" are operands; so is one with a single "-" unless it is spelled as an accepted
// option ("-0").
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& arguments,
                                            std::span<const OptionSpec> accepted,
                                            std::string& error);

// A whole number from lowest to highest, as an option's value.
std::optional<int> WholeNumber(const std::string& text, int lowest, int highest);

// An option that takes a whole number within bounds.
struct NumberBounds {
    const char* name;
    int lowest;
    int highest;
};

// Sets value from the option when it is given and no earlier option was wrong; a value out of
// its bounds, or no whole number, leaves the message in error.
void TakeWholeNumber(const CommandLine& line, const NumberBounds& option, int& value,
                     std::string& error);

// How find prints its rows: as a table (or JSON), or as bare paths for scripts.
enum class PathOutput { None, Lines, Nul };

// The options every job sub-command shares.
struct BatchOptions {
    std::string filter;
    std::string filesFrom; // the list of chosen files ("-": standard input); empty: FOLDER
    char listSeparator = '\n';
    PathOutput paths = PathOutput::None;
    bool subfolders = false;
    bool json = false;
    bool apply = false;
    std::string logFile;
    std::string folder; // as typed
    // What the job reads from the settings: Find's filters as the options give them.
    Settings settings;
    std::string filterProblem; // why a filter cannot be used; empty when all can
};

BatchOptions CommonOptions(const CommandLine& line);

// The folder as a job receives it: made absolute against the current folder when relative,
// ending with "/".
std::string JobFolderText(const std::string& folder);

} // namespace sorvane
