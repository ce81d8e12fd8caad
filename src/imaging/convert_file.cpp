// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/convert_file.h"

#include "imaging/decode_budget.h"
#include "imaging/encoder_table.h"
#include "imaging/temporary_name.h"
#include "platform/error_text.h"
#include "platform/file_name_pieces.h"
#include "platform/file_names.h"
#include "platform/paths.h"
#include "platform/subfolders.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace sorvane {
namespace {

// The new file's size is compared in whole bytes: it must be at least 1024 smaller.
bool NotSmallerEnough(int64_t before, int64_t after) {
    return after - before > -1024;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

// The extension of the file's own name, not of a folder on its path.
std::string ExtensionOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return FileExtension(slash == std::string::npos ? path : path.substr(slash + 1));
}

std::string NoEncoderReason(const std::string& path) {
    const std::string extension = ExtensionOf(path);
    if (extension.empty())
        return "Sorvane does not write files without an extension";
    return "Sorvane does not write ." + extension + " files";
}

// Why the file open as fd, of size bytes, gave no image facts.
std::string NotAnImageReason(int fd, int64_t size) {
    if (size == 0)
        return "The file is empty";
    const auto format = ContentFormat(fd);
    if (!format)
        return "Not a BMP, GIF, JPEG, PNG, TIFF, WebP, AVIF or HEIF image";
    return "The " + std::string(FormatName(*format)) + " image's header cannot be read";
}

// Opens the source and reads its facts into the outcome; false, with the reason, when it
// is no image.
bool ReadSource(PreparedConversion& prepared) {
    ConvertOutcome& outcome = prepared.outcome;
    // A path that opens but is no regular file is refused without an errno.
    errno = 0;
    prepared.source = ReadOnlyFile::Open(prepared.path);
    if (!prepared.source) {
        outcome.reason = errno != 0 ? ErrorText(errno) : "Not a regular file";
        return false;
    }
    const auto status = StatusOf(prepared.source->Descriptor());
    if (!status) {
        outcome.reason = ErrorText(errno);
        return false;
    }
    const auto before = ReadImageFacts(prepared.source->Descriptor());
    if (!before || before->width <= 0 || before->height <= 0) {
        outcome.reason = NotAnImageReason(prepared.source->Descriptor(), status->size);
        return false;
    }
    prepared.status = *status;
    outcome.before = *before;
    outcome.sizeBefore = status->size;
    return true;
}

// The name a row's reason gives the target: as it stands under the output folder, or beside
// the source.
std::string TargetName(const std::string& target) {
    return target.substr(target.rfind('/') + 1);
}

// The output folder ending with "/"; empty when the new images go beside their sources.
std::string OutputFolderOf(const ConvertOptions& options) {
    std::string output = options.outputFolder;
    if (!output.empty() && !output.ends_with('/'))
        output += '/';
    return output;
}

// Where the new image of path goes: path itself when it replaces the file, else its name
// with the new extension, beside it or under the output folder by its path below the job's
// folder.
std::string TargetOf(const std::string& path, const ConvertSettings& settings) {
    const ConvertOptions& options = settings.options;
    std::string target = path;
    if (options.format != OutputFormat::Same) {
        const std::string extension = ExtensionOf(path);
        const size_t stem = target.size() - (extension.empty() ? 0 : extension.size() + 1);
        target = target.substr(0, stem) + "." + std::string(OutputExtension(options.format));
    }
    if (options.outputFolder.empty())
        return target;
    std::string jobFolder = settings.jobFolder;
    if (!jobFolder.empty() && !jobFolder.ends_with('/'))
        jobFolder += '/';
    std::string below = TargetName(target);
    if (!jobFolder.empty() && target.starts_with(jobFolder))
        below = target.substr(jobFolder.size());
    return OutputFolderOf(options) + below;
}

// Whether the new image replaces its source: only with no output folder and its own name.
// Under an output folder even a path that names the source is a name taken.
bool InPlace(const PreparedConversion& prepared, const ConvertSettings& settings) {
    return settings.options.outputFolder.empty() && prepared.target == prepared.path;
}

// Makes the folder where the new image goes under the output folder, one subfolder at a time
// so that a link below the output folder is never followed out of it. A test run makes none
// but finds what would stop the real run. The reason when it fails.
std::optional<std::string> OutputFolderProblem(const PreparedConversion& prepared,
                                               const ConvertSettings& settings) {
    const std::string output = OutputFolderOf(settings.options);
    if (output.empty())
        return std::nullopt;
    const std::string below = FolderOf(prepared.target).substr(output.size());
    if (settings.testRun)
        return SubfoldersProblem(output, below);
    if (!MakeFolders(output))
        return "Cannot create the folder " + output + ": " + ErrorText(errno);
    return MakeSubfolders(output, below);
}

// Writes the new image to an unnamed file in the folder where it goes and measures it. A test
// run makes no folder: its image is written beside the source and only measured.
void WriteNewImage(PreparedConversion& prepared, std::string_view mimeType,
                   const ConvertSettings& settings) {
    ConvertOutcome& outcome = prepared.outcome;
    outcome.result = ConvertResult::EncodeFailed;
    const std::string& target = prepared.target;
    std::string folder = FolderOf(target);
    if (settings.testRun)
        folder = FolderOf(prepared.path);
    prepared.staged = StagedFile::Create(folder, [target](std::string_view randomPart) {
        return TemporaryPath(target, randomPart);
    });
    if (!prepared.staged) {
        outcome.reason = ErrorText(errno);
        return;
    }
    EncodeSettings encode = settings.encode;
    encode.keepMetadata = settings.options.keepMetadata;
    encode.stripGps = settings.options.stripGps;
    encode.actions = settings.options.actions;
    encode.losslessWebp = outcome.before.format == ImageFormat::Png && !settings.options.lossyWebp;
    EncodeResult encoded = ResampleAndEncode(mimeType, prepared.source->Descriptor(),
                                             outcome.before, prepared.staged->Descriptor(), encode);
    if (!encoded) {
        outcome.reason = std::move(encoded.failure);
        return;
    }
    const auto size = prepared.staged->Size();
    const auto after = ReadImageFacts(prepared.staged->Descriptor());
    if (!size || !after) {
        outcome.reason = "The new image cannot be read back";
        return;
    }
    outcome.sizeAfter = *size;
    outcome.after = *after;
    outcome.result = ConvertResult::Converted;
}

// The original's times on the new file, so that a photo keeps its place in a timeline.
bool GiveSourceTimes(const PreparedConversion& prepared) {
    struct stat source {};
    if (fstat(prepared.source->Descriptor(), &source) != 0)
        return false;
    const timespec times[2] = {source.st_atim, source.st_mtim};
    return futimens(prepared.staged->Descriptor(), times) == 0;
}

// Names the new image choice.target, which must be free; with numbered names chosen, a name
// taken since the choice (by another row, or another program) passes to the next number.
// False, with errno, when it cannot take a name.
bool PlaceUnderFreeName(PreparedConversion& prepared, const ConvertSettings& settings) {
    TargetChoice& choice = prepared.choice;
    while (!prepared.staged->Place(choice.target, prepared.status)) {
        if (errno != EEXIST || settings.options.existing != ExistingFile::Rename ||
            choice.number >= kLastNumber)
            return false;
        choice.number = std::max(choice.number, 1) + 1;
        choice.target = NumberedTarget(prepared.target, choice.number);
        choice.reason = RenamedReason(prepared.target, choice.target);
    }
    return true;
}

// Puts the new image where it goes; false, with errno, when it cannot take its place.
bool PutInPlace(PreparedConversion& prepared, const ConvertSettings& settings) {
    if (settings.options.keepDates && !GiveSourceTimes(prepared))
        return false;
    if (InPlace(prepared, settings))
        return prepared.staged->Replace(prepared.path, prepared.status);
    if (prepared.choice.action == TargetChoice::Action::Replace) {
        if (!prepared.staged->Replace(prepared.choice.target, prepared.status))
            return false;
    } else if (!PlaceUnderFreeName(prepared, settings)) {
        return false;
    }
    // The new file stands before the original goes, so that one of them is always there.
    const bool removeOriginal = settings.options.replaceOriginal &&
                                settings.options.outputFolder.empty() && !prepared.choice.isSource;
    if (removeOriginal)
        unlink(prepared.path.c_str());
    return true;
}

// Readies the folder of a new image that does not replace its source and sees what stands
// under its name; false, with the outcome, when the image is not to be drawn.
bool ChooseWhereItGoes(PreparedConversion& prepared, const ConvertSettings& settings) {
    if (auto problem = OutputFolderProblem(prepared, settings)) {
        prepared.outcome.result = ConvertResult::EncodeFailed;
        prepared.outcome.reason = std::move(*problem);
        return false;
    }
    prepared.choice =
        ChooseTarget(prepared.target, prepared.source->Descriptor(), settings.options.existing);
    ConvertOutcome& outcome = prepared.outcome;
    switch (prepared.choice.action) {
    case TargetChoice::Action::Skip:
        outcome.result = ConvertResult::Skipped;
        break;
    case TargetChoice::Action::Fail:
        outcome.result = ConvertResult::EncodeFailed;
        break;
    case TargetChoice::Action::Place:
    case TargetChoice::Action::Replace:
        return true;
    }
    outcome.reason = prepared.choice.reason;
    return false;
}

} // namespace

PreparedConversion PrepareConversion(const std::string& path, const ConvertSettings& settings) {
    const std::string target = TargetOf(path, settings);
    PreparedConversion prepared{
        path, target, {}, std::nullopt, {}, std::nullopt, {.target = target}};
    if (!ReadSource(prepared))
        return prepared;
    if (std::string problem = DecodeBudgetProblem(prepared.outcome.before); !problem.empty()) {
        prepared.outcome.result = ConvertResult::EncodeFailed;
        prepared.outcome.reason = std::move(problem);
        return prepared;
    }
    const auto mimeType = EncoderMimeType(ExtensionOf(prepared.target));
    if (!mimeType) {
        prepared.outcome.result = ConvertResult::NoEncoder;
        prepared.outcome.reason = NoEncoderReason(path);
        return prepared;
    }
    if (!InPlace(prepared, settings) && !ChooseWhereItGoes(prepared, settings))
        return prepared;
    WriteNewImage(prepared, *mimeType, settings);
    return prepared;
}

ConvertOutcome FinishConversion(PreparedConversion& prepared, const ConvertSettings& settings) {
    ConvertOutcome outcome = prepared.outcome;
    if (outcome.result == ConvertResult::Converted) {
        if (settings.skipIfNotSmaller == 1 &&
            NotSmallerEnough(outcome.sizeBefore, outcome.sizeAfter)) {
            outcome.result = ConvertResult::Skipped;
            outcome.reason = "Not at least 1 KB smaller: kept as it was";
        } else if (settings.testRun || PutInPlace(prepared, settings)) {
            outcome.reason = prepared.choice.reason;
        } else if (errno == EEXIST && settings.options.existing == ExistingFile::Skip) {
            // Taken since the name was chosen, by another row or another program.
            outcome.result = ConvertResult::Skipped;
            outcome.reason = SkippedReason(prepared.choice.target);
        } else {
            outcome.result = ConvertResult::ReplaceFailed;
            outcome.reason = errno == EEXIST ? NameTakenReason(TargetName(prepared.choice.target))
                                             : ErrorText(errno);
        }
    }
    prepared.staged.reset();
    prepared.source.reset();
    return outcome;
}

} // namespace sorvane
