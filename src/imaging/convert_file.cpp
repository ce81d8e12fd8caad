#include "imaging/convert_file.h"

#include "imaging/encoder_table.h"
#include "imaging/temporary_name.h"
#include "rename/file_name_pieces.h"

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

} // namespace

PreparedConversion PrepareConversion(const std::string& path, const ConvertSettings& settings) {
    PreparedConversion prepared{path, {}, ReadOnlyFile::Open(path), {}, std::nullopt};
    ConvertOutcome& outcome = prepared.outcome;
    const auto status = prepared.source ? StatusOf(prepared.source->Descriptor()) : std::nullopt;
    const auto before = status ? ReadImageFacts(prepared.source->Descriptor()) : std::nullopt;
    if (!before || before->width <= 0 || before->height <= 0)
        return prepared;
    prepared.status = *status;
    outcome.before = *before;
    outcome.sizeBefore = status->size;
    const auto mimeType = EncoderMimeType(FileExtension(path));
    if (!mimeType) {
        outcome.result = ConvertResult::NoEncoder;
        return prepared;
    }
    outcome.result = ConvertResult::EncodeFailed;
    prepared.staged = StagedFile::Create(FolderOf(path), [path](std::string_view randomPart) {
        return TemporaryPath(path, randomPart);
    });
    if (!prepared.staged || !ResampleAndEncode(*mimeType, prepared.source->Descriptor(), *before,
                                               prepared.staged->Descriptor(), settings.encode))
        return prepared;
    const auto size = prepared.staged->Size();
    const auto after = ReadImageFacts(prepared.staged->Descriptor());
    if (size && after) {
        outcome.sizeAfter = *size;
        outcome.after = *after;
        outcome.result = ConvertResult::Converted;
    }
    return prepared;
}

ConvertOutcome FinishConversion(PreparedConversion& prepared, const ConvertSettings& settings) {
    ConvertOutcome outcome = prepared.outcome;
    if (outcome.result == ConvertResult::Converted) {
        if (settings.skipIfNotSmaller == 1 &&
            NotSmallerEnough(outcome.sizeBefore, outcome.sizeAfter))
            outcome.result = ConvertResult::Skipped;
        else if (!settings.testRun && !prepared.staged->Replace(prepared.path, prepared.status))
            outcome.result = ConvertResult::ReplaceFailed;
    }
    prepared.staged.reset();
    prepared.source.reset();
    return outcome;
}

} // namespace sorvane
