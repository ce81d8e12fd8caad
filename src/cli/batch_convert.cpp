// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/image_action_text.h"
#include "cli/batch_commands.h"
#include "cli/batch_job.h"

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
                                          {"--lossy", false},
                                          {"--existing", true},
                                          {"--crop", true},
                                          {"--crop-focus", true},
                                          {"--rotate", true},
                                          {"--flip", true},
                                          {"--sharpen", false},
                                          {"--background", true},
                                          {"--files-from", true},
                                          {"-0", false}};

// The boxes' numbers as the window reads an unticked box, and what each can take: a side up
// to the largest libvips draws (0 leaves it free), a compression in percent, a resolution up
// to the largest a JPEG's JFIF density holds (0 takes the first image's own).
struct ConvertNumbers {
    int width = 0;
    int height = 0;
    int compression = 15;
    int dpi = 300;
};

constexpr int kLargestSide = 10000000;
constexpr int kLargestDpi = 65535;

// The numbers of the options; the message of the first wrong value in error.
ConvertNumbers NumbersOf(const CommandLine& line, std::string& error) {
    ConvertNumbers numbers;
    TakeWholeNumber(line, {"--width", 0, kLargestSide}, numbers.width, error);
    TakeWholeNumber(line, {"--height", 0, kLargestSide}, numbers.height, error);
    TakeWholeNumber(line, {"--compression", 0, 100}, numbers.compression, error);
    TakeWholeNumber(line, {"--dpi", 0, kLargestDpi}, numbers.dpi, error);
    return numbers;
}

// The entry of a table of choices that the option names; nullptr when the option is absent,
// an earlier one was wrong, or it names none of them (then with the problem).
template <typename Entry, size_t Size>
const Entry* TakeChoice(const CommandLine& line, const char* option,
                        const std::array<Entry, Size>& table, std::string& problem) {
    if (!line.Has(option) || !problem.empty())
        return nullptr;
    std::string names;
    for (size_t index = 0; index < Size; ++index) {
        if (table[index].name == line.Value(option))
            return &table[index];
        names += (index == 0          ? ""
                  : index + 1 == Size ? " or "
                                      : ", ") +
                 std::string(table[index].name);
    }
    problem =
        std::string("option ") + option + " takes " + names + ", not '" + line.Value(option) + "'";
    return nullptr;
}

template <typename Value> struct NamedChoice {
    Value value;
    std::string_view name;
};

constexpr std::array<NamedChoice<CropFocus>, 2> kCropFocuses = {
    {{CropFocus::Centre, "centre"}, {CropFocus::Attention, "attention"}}};
constexpr std::array<NamedChoice<int>, 3> kRotations = {{{90, "90"}, {180, "180"}, {270, "270"}}};
constexpr std::array<NamedChoice<Flip>, 2> kFlips = {
    {{Flip::Horizontal, "horizontal"}, {Flip::Vertical, "vertical"}}};

// The actions drawn into every image; false, with the problem, when one is wrong.
bool TakeImageActions(const CommandLine& line, ImageActions& actions, std::string& problem) {
    if (line.Has("--crop")) {
        const auto aspect = ParseAspect(line.Value("--crop"));
        if (!aspect) {
            problem = "option --crop takes an aspect ratio such as 3:2, not '" +
                      line.Value("--crop") + "'";
            return false;
        }
        actions.cropWidth = (*aspect)[0];
        actions.cropHeight = (*aspect)[1];
    }
    if (const auto* focus = TakeChoice(line, "--crop-focus", kCropFocuses, problem))
        actions.cropFocus = focus->value;
    if (const auto* rotation = TakeChoice(line, "--rotate", kRotations, problem))
        actions.rotate = rotation->value;
    if (const auto* flip = TakeChoice(line, "--flip", kFlips, problem))
        actions.flip = flip->value;
    if (line.Has("--background") && problem.empty()) {
        const auto colour = ParseColour(line.Value("--background"));
        if (!colour)
            problem = "option --background takes a colour such as #ffffff or white, not '" +
                      line.Value("--background") + "'";
        else
            actions.background = *colour;
    }
    actions.sharpen = line.Has("--sharpen");
    return problem.empty();
}

// The options beyond the window's boxes; absent, with the problem, when one is wrong.
std::optional<ConvertOptions> TakeConvertOptions(const CommandLine& line, std::string& problem) {
    ConvertOptions options;
    options.outputFolder = line.Value("--output");
    if (line.Has("--output") && options.outputFolder.empty()) {
        problem = "option --output needs a folder";
        return std::nullopt;
    }
    if (const auto* format = TakeChoice(line, "--format", kOutputFormats, problem))
        options.format = format->format;
    if (const auto* existing = TakeChoice(line, "--existing", kExistingFileChoices, problem))
        options.existing = existing->choice;
    if (!problem.empty() || !TakeImageActions(line, options.actions, problem))
        return std::nullopt;
    options.replaceOriginal = line.Has("--replace-original");
    options.keepMetadata = line.Has("--keep-metadata") || line.Has("--strip-gps");
    options.stripGps = line.Has("--strip-gps");
    options.keepDates = line.Has("--keep-dates");
    options.lossyWebp = line.Has("--lossy");
    return options;
}

int RunConvert(const CommandLine& line) {
    std::string problem;
    const ConvertNumbers numbers = NumbersOf(line, problem);
    if (!problem.empty())
        return UsageError(problem);
    const std::optional<ConvertOptions> convertOptions = TakeConvertOptions(line, problem);
    if (!convertOptions)
        return UsageError(problem);
    BatchJob job;
    job.mode = JobMode::Convert;
    const BatchOptions options = CommonOptions(line);
    job.post = [&](JobWorker& worker, const std::string& folder) {
        worker.StartConvert(folder, options.filter, numbers.height, numbers.width,
                            line.Has("--exact"), numbers.compression, numbers.dpi,
                            line.Has("--skip-if-not-smaller") ? 1 : 0, *convertOptions);
    };
    return RunBatchJob(options, job);
}

} // namespace

const SubCommand& ConvertCommand() {
    static const SubCommand command{"convert",  kConvertOptions, "FOLDER", 1,
                                    RunConvert, SIZE_MAX,        true};
    return command;
}

} // namespace sorvane
