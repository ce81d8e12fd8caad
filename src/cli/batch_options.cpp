// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/batch_options.h"

#include "cli/batch_filters.h"
#include "platform/paths.h"

#include <charconv>

namespace sorvane {

// Parses arguments and converts them for the sub-commands. ParseCommandLine sorts them into
// options and operands against a table of accepted names; TakeWholeNumber and CommonOptions then
// read the result. Value gives an empty string for an absent option as well as for a flag, so
// callers that must tell these apart ask Has.
std::string CommandLine::Value(const std::string& name) const {
    const auto found = options.find(name);
    return found == options.end() ? std::string{} : found->second;
}

namespace {

const OptionSpec* FindOption(std::span<const OptionSpec> accepted, const std::string& name) {
    for (const OptionSpec& option : accepted) {
        if (name == option.name)
            return &option;
    }
    return nullptr;
}

} // namespace

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& arguments,
                                            std::span<const OptionSpec> accepted,
                                            std::string& error) {
    CommandLine line;
    bool optionsEnded = false;
    for (size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        // Anything with two dashes counts as an option and is refused if unknown, but a
        // single-dash argument such as -0 does so only when the table lists it; otherwise it is an
        // operand.
        const bool spelledOption =
            argument.starts_with("--") || FindOption(accepted, argument) != nullptr;
        if (optionsEnded || !spelledOption || argument == "--") {
            // Only the first "--" is dropped; a later one is an operand like the rest.
            if (!optionsEnded && argument == "--")
                optionsEnded = true;
            else
                line.operands.push_back(argument);
            continue;
        }
        // Splits at the first equals sign, so --checksum=sha256=ab has the value "sha256=ab".
        // Without one, npos makes substr take the whole argument.
        const size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        const OptionSpec* option = FindOption(accepted, name);
        if (option == nullptr || (!option->takesValue && equals != std::string::npos)) {
            error = "unknown option " + argument;
            return std::nullopt;
        }
        if (!option->takesValue) {
            line.options[name] = "";
        } else if (equals != std::string::npos) {
            line.options[name] = argument.substr(equals + 1);
        } else if (index + 1 < arguments.size()) {
            // Takes the next argument whatever it looks like: --filter --json makes "--json" the
            // filter.
            line.options[name] = arguments[++index];
        } else {
            error = "option " + name + " needs a value";
            return std::nullopt;
        }
        // options keeps the last value of a name, repeated keeps them all in order.
        line.repeated[name].push_back(line.options[name]);
    }
    return line;
}

std::optional<int> WholeNumber(const std::string& text, int lowest, int highest) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12x" is caught by the end test,
    // and a number too large for int by the error code.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        value < lowest || value > highest)
        return std::nullopt;
    return value;
}

void TakeWholeNumber(const CommandLine& line, const NumberBounds& option, int& value,
                     std::string& error) {
    if (!line.Has(option.name) || !error.empty())
        return;
    if (const auto number = WholeNumber(line.Value(option.name), option.lowest, option.highest))
        value = *number;
    else
        error = std::string("option ") + option.name + " takes a whole number from " +
                std::to_string(option.lowest) + " to " + std::to_string(option.highest);
}

BatchOptions CommonOptions(const CommandLine& line) {
    BatchOptions options;
    options.filter = line.Value("--filter");
    options.filesFrom = line.Value("--files-from");
    options.listSeparator = line.Has("-0") ? '\0' : '\n';
    if (line.Has("--print0"))
        options.paths = PathOutput::Nul;
    else if (line.Has("--paths"))
        options.paths = PathOutput::Lines;
    options.subfolders = line.Has("--subfolders");
    options.json = line.Has("--json");
    options.apply = line.Has("--apply");
    options.logFile = line.Value("--log");
    // The folder comes last in each usage form, also after a download's address.
    options.folder = line.operands.empty() ? std::string{} : line.operands.back();
    options.filterProblem = TakeSearchFilters(line, options.settings);
    return options;
}

std::string JobFolderText(const std::string& folder) {
    std::string text = folder.starts_with('/') ? folder : AbsoluteFolderForm(folder);
    // Adds a slash only where none ends the text, so "/a" becomes "/a/" and "/" stays as it is.
    if (!text.ends_with('/'))
        text += '/';
    return text;
}

} // namespace sorvane
