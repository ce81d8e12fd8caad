// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/batch_options.h"

#include <cstdint>
#include <span>

namespace sorvane {

// A sub-command of sorvane-batch: its options, how many operands it takes and what runs it.
struct SubCommand {
    const char* name;
    std::span<const OptionSpec> options;
    const char* operandNames;            // as the usage names them, e.g. "FOLDER"
    size_t operandCount;                 // at most, and unless fewestOperands says less, at least
    int (*run)(const CommandLine& line); // returns the exit code
    size_t fewestOperands = SIZE_MAX;    // when below operandCount: some may be left out
    bool searches = false;               // takes Find's filters (SearchFilterOptions)
};

const SubCommand& FindCommand();
const SubCommand& RenameCommand();
const SubCommand& ConvertCommand();
const SubCommand& DownloadCommand();
const SubCommand& UndoCommand();

extern const char* const kBatchUsage;

} // namespace sorvane
