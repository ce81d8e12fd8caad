// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/preview_images.h"

#include "imaging/decode_budget.h"
#include "imaging/encoder_table.h"
#include "imaging/image_facts.h"
#include "imaging/resample_and_encode.h"
#include "imaging/target_size.h"
#include "platform/error_text.h"
#include "platform/fd_io.h"
#include "platform/file_name_pieces.h"
#include "platform/read_only_file.h"
#include "platform/text.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <sys/mman.h>
#include <unistd.h>

namespace sorvane {
namespace {

// Far more than an image of a few hundred pixels a side takes in any format.
constexpr size_t kLargestPreview = 64 << 20;

// The image at path drawn with settings and encoded in memory; empty, with the problem, when
// it cannot be. Each drawing reads the file anew, from its start.
std::string Encoded(const std::string& path, const ImageFacts& facts, std::string_view mimeType,
                    const EncodeSettings& settings, std::string& problem) {
    const std::optional<ReadOnlyFile> source = ReadOnlyFile::Open(path);
    const int memory = memfd_create("sorvane-preview", MFD_CLOEXEC);
    if (!source || memory < 0) {
        problem = ErrorText(errno);
        if (memory >= 0)
            close(memory);
        return {};
    }
    const EncodeResult result =
        ResampleAndEncode(mimeType, source->Descriptor(), facts, memory, settings);
    std::optional<std::string> bytes;
    if (!result)
        problem = result.failure;
    else if (Rewind(memory))
        bytes = ReadAll(memory, kLargestPreview);
    close(memory);
    return bytes ? std::move(*bytes) : std::string();
}

// The job's JPEG stays JPEG, so that its compression shows; every other format as PNG.
std::string_view ShownMimeType(const PreviewRequest& request) {
    const std::string_view asked = OutputExtension(request.options.format);
    const size_t slash = request.path.rfind('/');
    const std::string own = FileExtension(std::string_view(request.path).substr(slash + 1));
    const auto mimeType = EncoderMimeType(asked.empty() ? ToLowerAscii(own) : std::string(asked));
    return mimeType == "image/jpeg" ? "image/jpeg" : "image/png";
}

// The size the job draws the image at, scaled down to fit the preview's square.
PixelSize PreviewSize(const ImageFacts& facts, const PreviewRequest& request) {
    const PixelSize cropped = CroppedSize(facts.width, facts.height, request.options.actions);
    const PixelSize drawn =
        TargetSize(cropped.width, cropped.height, request.width, request.height, request.exact);
    const double scale =
        std::min(1.0, static_cast<double>(request.side) / std::max(drawn.width, drawn.height));
    return {std::max(1, static_cast<int>(std::lround(drawn.width * scale))),
            std::max(1, static_cast<int>(std::lround(drawn.height * scale)))};
}

} // namespace

PreviewImages DrawPreviews(const PreviewRequest& request) {
    PreviewImages images;
    const std::optional<ReadOnlyFile> source = ReadOnlyFile::Open(request.path);
    const auto facts = source ? ReadImageFacts(source->Descriptor()) : std::nullopt;
    if (!facts) {
        images.problem = "Not an image";
        return images;
    }
    if (images.problem = DecodeBudgetProblem(*facts); !images.problem.empty())
        return images;
    EncodeSettings before;
    before.width = before.height = request.side;
    before.compression = 0;
    before.dpi = 0;
    EncodeSettings after = before;
    const PixelSize size = PreviewSize(*facts, request);
    after.width = size.width;
    after.height = size.height;
    after.exact = true;
    after.compression = request.compression;
    after.actions = request.options.actions;
    images.before = Encoded(request.path, *facts, "image/png", before, images.problem);
    if (images.problem.empty())
        images.after = Encoded(request.path, *facts, ShownMimeType(request), after, images.problem);
    if (!images.problem.empty())
        images.before.clear();
    return images;
}

} // namespace sorvane
