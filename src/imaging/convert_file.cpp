// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/convert_file.h"

#include "imaging/encoder_table.h"
#include "imaging/temporary_name.h"
#include "platform/error_text.h"
#include "platform/file_name_pieces.h"

#include <cerrno>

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
        return "Not a BMP, GIF, JPEG, PNG or TIFF image";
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

// Writes the new image to an unnamed file beside the source and measures it.
void WriteNewImage(PreparedConversion& prepared, std::string_view mimeType,
                   const ConvertSettings& settings) {
    ConvertOutcome& outcome = prepared.outcome;
    outcome.result = ConvertResult::EncodeFailed;
    const std::string& path = prepared.path;
    prepared.staged = StagedFile::Create(FolderOf(path), [path](std::string_view randomPart) {
        return TemporaryPath(path, randomPart);
    });
    if (!prepared.staged) {
        outcome.reason = ErrorText(errno);
        return;
    }
    EncodeResult encoded =
        ResampleAndEncode(mimeType, prepared.source->Descriptor(), outcome.before,
                          prepared.staged->Descriptor(), settings.encode);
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

} // namespace

PreparedConversion PrepareConversion(const std::string& path, const ConvertSettings& settings) {
    PreparedConversion prepared{path, {}, std::nullopt, {}, std::nullopt};
    if (!ReadSource(prepared))
        return prepared;
    const auto mimeType = EncoderMimeType(ExtensionOf(path));
    if (!mimeType) {
        prepared.outcome.result = ConvertResult::NoEncoder;
        prepared.outcome.reason = NoEncoderReason(path);
        return prepared;
    }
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
        } else if (!settings.testRun && !prepared.staged->Replace(prepared.path, prepared.status)) {
            outcome.result = ConvertResult::ReplaceFailed;
            outcome.reason = ErrorText(errno);
        }
    }
    prepared.staged.reset();
    prepared.source.reset();
    return outcome;
}

} // namespace sorvane
