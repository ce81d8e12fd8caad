// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/convert_settings.h"
#include "cli/batch_options.h"
#include "settings/preset_book.h"

#include <optional>

namespace sorvane {

// The settings that convert's own options go over: the defaults, with the preset that
// --preset names; absent, with the problem, when there is no such preset or the presets file
// cannot be read (a preset there might be meant).
std::optional<Settings> PresetBase(const CommandLine& line, const PresetBook& book,
                                   std::string& problem);

// Prints the names of the presets, one a line; the user's own end in " (yours)". Exit code 1
// when the presets file cannot be used (then only the shipped ones are listed).
int ListPresets(const PresetBook& book);

// With --save-preset NAME: keeps the numbers and options under NAME, over base, and says so on
// standard error. False, with the problem, when the presets file was not written.
bool SaveGivenPreset(const CommandLine& line, PresetBook& book, Settings base,
                     const ConvertNumbers& numbers, const ConvertOptions& options,
                     std::string& problem);

} // namespace sorvane
