// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/image_action_text.h"
#include "cli/batch_commands.h"
#include "cli/batch_job.h"
#include "cli/batch_presets.h"
#include "platform/error_text.h"
#include "platform/read_only_file.h"

#include <cerrno>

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
                                          {"--watermark-text", true},
                                          {"--watermark-image", true},
                                          {"--watermark-position", true},
                                          {"--watermark-opacity", true},
                                          {"--watermark-size", true},
                                          {"--watermark-font", true},
                                          {"--watermark-color", true},
                                          {"--preset", true},
                                          {"--save-preset", true},
                                          {"--list-presets", false},
                                          {"--files-from", true},
                                          {"-0", false}};

// What each number can take: a side up to the largest libvips draws (0 leaves it free), a
// compression in percent, a resolution up to the largest a JPEG's JFIF density holds (0 takes
// the first image's own).
constexpr int kLargestSide = 10000000;
constexpr int kLargestDpi = 65535;

// The numbers of the options over those of a preset; the message of the first wrong value in
// error.
ConvertNumbers NumbersOf(const CommandLine& line, ConvertNumbers numbers, std::string& error) {
    numbers.exact = numbers.exact || line.Has("--exact");
    numbers.skipIfNotSmaller = numbers.skipIfNotSmaller || line.Has("--skip-if-not-smaller");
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

// A colour option's value into colour; the problem when it names none.
void TakeColour(const CommandLine& line, const char* option, std::array<uint8_t, 3>& colour,
                std::string& problem) {
    if (!line.Has(option) || !problem.empty())
        return;
    if (const auto parsed = ParseColour(line.Value(option)))
        colour = *parsed;
    else
        problem = std::string("option ") + option +
                  " takes a colour such as #ffffff or white, not '" + line.Value(option) + "'";
}

// A text option's value into text; the problem when it is empty.
void TakeText(const CommandLine& line, const char* option, std::string& text,
              std::string& problem) {
    if (!line.Has(option) || !problem.empty())
        return;
    text = line.Value(option);
    if (text.empty())
        problem = std::string("option ") + option + " needs a value";
}

// The watermark laid over every image; the problem when an option of it is wrong. An image
// that cannot be opened is refused here, before any file is read.
void TakeWatermark(const CommandLine& line, Watermark& mark, std::string& problem) {
    TakeText(line, "--watermark-text", mark.text, problem);
    TakeText(line, "--watermark-image", mark.imagePath, problem);
    TakeText(line, "--watermark-font", mark.font, problem);
    if (const auto* place = TakeChoice(line, "--watermark-position", kPlaceNames, problem))
        mark.place = place->place;
    TakeWholeNumber(line, {"--watermark-opacity", 0, 100}, mark.opacity, problem);
    TakeWholeNumber(line, {"--watermark-size", 1, 100}, mark.size, problem);
    TakeColour(line, "--watermark-color", mark.colour, problem);
    if (!problem.empty() || mark.imagePath.empty())
        return;
    errno = 0; // a path that opens but is no regular file is refused without one
    if (!ReadOnlyFile::Open(mark.imagePath))
        problem = "option --watermark-image: cannot read " + mark.imagePath + ": " +
                  (errno != 0 ? ErrorText(errno) : "Not a regular file");
}

// The actions drawn into every image; false, with the problem, when one is wrong.
bool TakeImageActions(const CommandLine& line, ImageActions& actions, std::string& problem) {
    const std::string crop = line.Value("--crop");
    if (line.Has("--crop") && (crop.empty() || !TakeCrop(crop, actions))) {
        problem = "option --crop takes an aspect ratio such as 3:2 or a box such as "
                  "1200x800+100+50, not '" +
                  crop + "'";
        return false;
    }
    if (const auto* focus = TakeChoice(line, "--crop-focus", kCropFocuses, problem))
        actions.cropFocus = focus->value;
    if (const auto* rotation = TakeChoice(line, "--rotate", kRotations, problem))
        actions.rotate = rotation->value;
    if (const auto* flip = TakeChoice(line, "--flip", kFlips, problem))
        actions.flip = flip->value;
    TakeColour(line, "--background", actions.background, problem);
    TakeWatermark(line, actions.watermark, problem);
    actions.sharpen = actions.sharpen || line.Has("--sharpen");
    return problem.empty();
}

// The options beyond the window's boxes over those of a preset; absent, with the problem, when
// one is wrong.
std::optional<ConvertOptions> TakeConvertOptions(const CommandLine& line, ConvertOptions options,
                                                 std::string& problem) {
    if (line.Has("--output"))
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
    // A flag given turns its choice on; one left out keeps the preset's.
    options.replaceOriginal = options.replaceOriginal || line.Has("--replace-original");
    options.keepMetadata =
        options.keepMetadata || line.Has("--keep-metadata") || line.Has("--strip-gps");
    options.stripGps = options.stripGps || line.Has("--strip-gps");
    options.keepDates = options.keepDates || line.Has("--keep-dates");
    options.lossyWebp = line.Has("--lossy");
    return options;
}

int RunConvert(const CommandLine& line) {
    PresetBook book = PresetBook::Load(PresetsFilePath());
    if (line.Has("--list-presets"))
        return ListPresets(book);
    std::string problem;
    const std::optional<Settings> base = PresetBase(line, book, problem);
    if (!base)
        return UsageError(problem);
    const ConvertNumbers numbers = NumbersOf(line, ConvertNumbersFrom(*base), problem);
    if (!problem.empty())
        return UsageError(problem);
    const std::optional<ConvertOptions> convertOptions =
        TakeConvertOptions(line, ConvertOptionsFrom(*base), problem);
    if (!convertOptions)
        return UsageError(problem);
    const bool saves = line.Has("--save-preset");
    if (saves && !SaveGivenPreset(line, book, *base, numbers, *convertOptions, problem))
        return UsageError(problem);
    // Saving a preset needs no folder; with one, the images are converted too.
    if (line.operands.empty() && !line.Has("--files-from"))
        return saves ? 0 : UsageError("convert needs FOLDER");
    BatchJob job;
    job.mode = JobMode::Convert;
    const BatchOptions options = CommonOptions(line);
    job.post = [&](JobWorker& worker, const std::string& folder) {
        worker.StartConvert(folder, options.filter, numbers.height, numbers.width, numbers.exact,
                            numbers.compression, numbers.dpi, numbers.skipIfNotSmaller ? 1 : 0,
                            *convertOptions);
    };
    return RunBatchJob(options, job);
}

} // namespace

const SubCommand& ConvertCommand() {
    // FOLDER may be left out when only presets are listed or saved.
    static const SubCommand command{"convert", kConvertOptions, "FOLDER", 1, RunConvert, 0, true};
    return command;
}

} // namespace sorvane
