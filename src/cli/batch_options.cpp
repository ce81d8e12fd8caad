#include "cli/batch_options.h"

#include "platform/paths.h"

namespace sorvane {

const char* const kBatchUsage =
    R"(Usage: sorvane-batch find [--filter TEXT] [--subfolders] [--json] [--log FILE] FOLDER
  or:  sorvane-batch --help | --version

Lists the files of FOLDER whose names contain one of the filter's words, with the
same rows and status text as the Find mode of the Sorvane window.

  --filter TEXT   the "Filter" box: up to 20 words, any letter case; a file is listed
                  when its name contains one of them; empty or absent lists every file
  --subfolders    the "Include Subfolders" box: search every subfolder too, depth first
  --json          one JSON object per row on standard output,
                  {"light": N, "cells": [c0, ..., c9]} with all ten cells, then
                  {"status": "..."}; bytes of names that are not UTF-8 appear as U+FFFD
  --log FILE      write the activity log to FILE, an RTF document (FILE is replaced)
  --help          show this text
  --version       show the version

Without --json the visible columns are printed as a table on standard output and the
status text ("Completed - N files") on standard error. Ctrl-C stops the search: the rows
found so far are printed and the status reads "Interrupted - N files".

Exit codes: 0 completed, 1 FOLDER could not be read, 2 bad usage, 130 interrupted.
The Rename, Convert and Download modes are not available in this version.
)";

std::string JobFolderText(const std::string& folder) {
    std::string text = folder.starts_with('/') ? folder : AbsoluteFolderForm(folder);
    if (!text.ends_with('/'))
        text += '/';
    return text;
}

namespace {

// Takes the value of an option given as "--name VALUE" or "--name=VALUE".
bool TakeValue(const std::vector<std::string>& arguments, size_t& index, const std::string& name,
               std::string& value, std::string& error) {
    const std::string& argument = arguments[index];
    if (argument.size() > name.size() && argument[name.size()] == '=') {
        value = argument.substr(name.size() + 1);
        return true;
    }
    if (index + 1 >= arguments.size()) {
        error = "option " + name + " needs a value";
        return false;
    }
    value = arguments[++index];
    return true;
}

bool IsOption(const std::string& argument, const std::string& name) {
    return argument == name || argument.starts_with(name + "=");
}

} // namespace

std::optional<BatchOptions> ParseBatchOptions(const std::vector<std::string>& arguments,
                                              std::string& error) {
    BatchOptions options;
    std::vector<std::string> positional;
    bool optionsEnded = false;
    for (size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-") {
            positional.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
            return options;
        } else if (argument == "--version") {
            options.version = true;
            return options;
        } else if (IsOption(argument, "--filter")) {
            if (!TakeValue(arguments, index, "--filter", options.filter, error))
                return std::nullopt;
        } else if (IsOption(argument, "--log")) {
            if (!TakeValue(arguments, index, "--log", options.logFile, error))
                return std::nullopt;
            if (options.logFile.empty()) {
                error = "option --log needs a file name";
                return std::nullopt;
            }
        } else if (argument == "--subfolders") {
            options.subfolders = true;
        } else if (argument == "--json") {
            options.json = true;
        } else {
            error = "unknown option " + argument;
            return std::nullopt;
        }
    }
    if (positional.empty()) {
        error = "no mode given";
        return std::nullopt;
    }
    options.mode = positional[0];
    if (options.mode == "rename" || options.mode == "convert" || options.mode == "download") {
        error = "the " + options.mode + " mode is not available yet";
        return std::nullopt;
    }
    if (options.mode != "find") {
        error = "unknown mode " + options.mode;
        return std::nullopt;
    }
    if (positional.size() != 2 || positional[1].empty()) {
        error = positional.size() > 2 ? "more than one FOLDER given" : "no FOLDER given";
        return std::nullopt;
    }
    options.folder = positional[1];
    return options;
}

} // namespace sorvane
