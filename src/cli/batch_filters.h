// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/batch_options.h"
#include "settings/settings.h"

#include <span>
#include <string>

namespace sorvane {

// The options of Find's filters, which every mode that searches takes.
std::span<const OptionSpec> SearchFilterOptions();

// Puts the filters given on the line into the settings' Find keys, as the window's Find
// options dialog would; a repeated --size, --type or --exclude adds to the ones before.
// Returns why a value cannot be used, empty when all can.
std::string TakeSearchFilters(const CommandLine& line, Settings& settings);

} // namespace sorvane
