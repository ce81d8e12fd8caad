// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/batch_presets.h"

#include <cstdio>

namespace sorvane {

// Lets convert start from a named preset, lists the presets, and keeps the options given as a new
// one. A Settings value carries the state: PresetBase fills it from the defaults and the chosen
// preset, convert's own options go over it, and SaveGivenPreset writes the resulting numbers and
// options into it before the book stores it under a name. The book reports a presets file it
// cannot use through Problem(), where an empty text means there is nothing to report.
std::optional<Settings> PresetBase(const CommandLine& line, const PresetBook& book,
                                   std::string& problem) {
    Settings base;
    if (!line.Has("--preset"))
        return base;
    // Looked at after the test for --preset, so a presets file that cannot be used does not stop a
    // convert that names no preset.
    if (!book.Problem().empty()) {
        problem = book.Problem();
        return std::nullopt;
    }
    const ConvertPreset* preset = book.Find(line.Value("--preset"));
    if (preset == nullptr) {
        problem = "no preset is named '" + line.Value("--preset") + "' (--list-presets lists them)";
        return std::nullopt;
    }
    ApplyPreset(*preset, base);
    return base;
}

int ListPresets(const PresetBook& book) {
    // The message goes to standard error and the listing goes on, so standard output holds just
    // names even when the exit code is 1.
    if (!book.Problem().empty())
        std::fprintf(stderr, "sorvane-batch: %s\n", book.Problem().c_str());
    for (const ConvertPreset& preset : book.All())
        std::printf("%s%s\n", preset.name.c_str(), book.IsOwn(preset.name) ? " (yours)" : "");
    return book.Problem().empty() ? 0 : 1;
}

bool SaveGivenPreset(const CommandLine& line, PresetBook& book, Settings base,
                     const ConvertNumbers& numbers, const ConvertOptions& options,
                     std::string& problem) {
    // base is this function's own copy, so the numbers and options written over it leave the
    // caller's settings as they were.
    WriteConvertSettings(numbers, options, base);
    const std::string name = line.Value("--save-preset");
    if (!book.Save({name, base}, problem))
        return false;
    // Standard error, because standard output is kept for the rows or JSON that a script may be
    // reading.
    std::fprintf(stderr, "Saved the preset \"%s\" in %s\n", name.c_str(), book.Path().c_str());
    return true;
}

} // namespace sorvane
