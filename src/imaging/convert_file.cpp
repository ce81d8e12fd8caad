#include "imaging/convert_file.h"

#include "imaging/encoder_table.h"
#include "imaging/temporary_name.h"
#include "platform/read_only_file.h"
#include "platform/staged_file.h"
#include "rename/file_name_pieces.h"

namespace sorvane {
namespace {

// The new file's size is compared in whole bytes: it must be at least 1024 smaller.
bool NotSmallerEnough(int64_t before, int64_t after) {
    return after - before > -1024;
}

} // namespace

ConvertOutcome ConvertFile(const std::string& path, ConvertSettings& settings) {
    ConvertOutcome outcome;
    const auto source = ReadOnlyFile::Open(path);
    const auto status = source ? StatusOf(source->Descriptor()) : std::nullopt;
    const auto before = status ? ReadImageFacts(source->Descriptor()) : std::nullopt;
    if (!before || before->width <= 0 || before->height <= 0)
        return outcome;
    outcome.before = *before;
    outcome.sizeBefore = status->size;
    if (settings.encode.dpi == 0)
        settings.encode.dpi = before->dpi;

    const auto mimeType = EncoderMimeType(FileExtension(path));
    if (!mimeType) {
        outcome.result = ConvertResult::NoEncoder;
        return outcome;
    }
    outcome.result = ConvertResult::EncodeFailed;
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    auto staged = StagedFile::Create(folder, TemporaryPath(path));
    if (!staged || !ResampleAndEncode(*mimeType, source->Descriptor(), *before,
                                      staged->Descriptor(), settings.encode))
        return outcome;
    const auto size = staged->Size();
    const auto after = ReadImageFacts(staged->Descriptor());
    if (!size || !after)
        return outcome;
    outcome.sizeAfter = *size;
    outcome.after = *after;

    if (settings.skipIfNotSmaller == 1 && NotSmallerEnough(outcome.sizeBefore, outcome.sizeAfter)) {
        outcome.result = ConvertResult::Skipped;
        return outcome;
    }
    const bool placed = settings.testRun || staged->Replace(path, *status);
    outcome.result = placed ? ConvertResult::Converted : ConvertResult::ReplaceFailed;
    return outcome;
}

} // namespace sorvane
