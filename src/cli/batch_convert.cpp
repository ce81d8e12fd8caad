// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/batch_commands.h"
#include "cli/batch_job.h"

#include <charconv>

namespace sorvane {
namespace {

constexpr OptionSpec kConvertOptions[] = {{"--filter", true},
                                          {"--subfolders", false},
                                          {"--width", true},
                                          {"--height", true},
                                          {"--exact", false},
                                          {"--compression", true},
                                          {"--dpi", true},
                                          {"--skip-if-not-smaller", false},
                                          {"--apply", false},
                                          {"--json", false},
                                          {"--log", true},
                                          {"--output", true},
                                          {"--format", true},
                                          {"--replace-original", false},
                                          {"--keep-metadata", false},
                                          {"--strip-gps", false},
                                          {"--keep-dates", false},
                                          {"--lossy", false}};

// A signed decimal number filling the whole text; absent for anything else.
std::optional<int> Number(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// The number of an option, fallback when it is absent; false with the usage message
// printed when its value is not a number.
bool TakeNumber(const CommandLine& line, const std::string& name, int fallback, int& value) {
    if (!line.Has(name)) {
        value = fallback;
        return true;
    }
    const auto number = Number(line.Value(name));
    if (!number)
        return false;
    value = *number;
    return true;
}

struct NumberOption {
    const char* name;
    int fallback; // as the window reads an unticked box
    int* value;
};

// The options beyond the window's boxes; absent, with the problem, when one is wrong.
std::optional<ConvertOptions> TakeConvertOptions(const CommandLine& line, std::string& problem) {
    ConvertOptions options;
    options.outputFolder = line.Value("--output");
    if (line.Has("--output") && options.outputFolder.empty()) {
        problem = "option --output needs a folder";
        return std::nullopt;
    }
    if (line.Has("--format")) {
        const auto format = OutputFormatNamed(line.Value("--format"));
        if (!format) {
            problem = "option --format takes same, jpg, png, tif, bmp, gif, webp or avif, not '" +
                      line.Value("--format") + "'";
            return std::nullopt;
        }
        options.format = *format;
    }
    options.replaceOriginal = line.Has("--replace-original");
    options.keepMetadata = line.Has("--keep-metadata") || line.Has("--strip-gps");
    options.stripGps = line.Has("--strip-gps");
    options.keepDates = line.Has("--keep-dates");
    options.lossyWebp = line.Has("--lossy");
    return options;
}

int RunConvert(const CommandLine& line) {
    int width = 0, height = 0, compression = 0, dpi = 0;
    for (const NumberOption& option :
         {NumberOption{"--width", 0, &width}, NumberOption{"--height", 0, &height},
          NumberOption{"--compression", 15, &compression}, NumberOption{"--dpi", 300, &dpi}}) {
        if (!TakeNumber(line, option.name, option.fallback, *option.value))
            return UsageError(std::string("option ") + option.name +
                              " needs a whole number, not '" + line.Value(option.name) + "'");
    }
    std::string problem;
    const std::optional<ConvertOptions> convertOptions = TakeConvertOptions(line, problem);
    if (!convertOptions)
        return UsageError(problem);
    BatchJob job;
    job.mode = JobMode::Convert;
    const BatchOptions options = CommonOptions(line);
    job.post = [&](JobWorker& worker, const std::string& folder) {
        worker.StartConvert(folder, options.filter, height, width, line.Has("--exact"), compression,
                            dpi, line.Has("--skip-if-not-smaller") ? 1 : 0, *convertOptions);
    };
    return RunBatchJob(options, job);
}

} // namespace

const SubCommand& ConvertCommand() {
    static const SubCommand command{"convert", kConvertOptions, "FOLDER", 1, RunConvert};
    return command;
}

} // namespace sorvane
