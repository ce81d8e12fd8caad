// SPDX-License-Identifier: GPL-3.0-or-later
// Image files as anyone may craft them: the format told from the first bytes, the facts read
// from the header, the resolution fields read by hand, the date taken, and the decode budget
// that must stop a header which promises more pixels than memory holds. An image the budget
// lets through is drawn as Convert draws it, so that a header whose size the facts understate
// shows as a blow-up (libFuzzer's -malloc_limit_mb and -rss_limit_mb catch it).
#include "fuzz_support.h"
#include "imaging/decode_budget.h"
#include "imaging/image_facts.h"
#include "imaging/resample_and_encode.h"
#include "imaging/stated_resolution.h"
#include "rename/date_taken.h"

#include <cstdlib>

using namespace sorvane;

namespace {

void KeepsTheFactsInBounds(const ImageFacts& facts, int fd, const std::string& problem) {
    FUZZ_PROMISE(facts.width > 0 && facts.height > 0 && facts.pages >= 1);
    FUZZ_PROMISE(facts.dpi > 0);
    FUZZ_PROMISE(ContentFormat(fd) == facts.format);
    // Four bytes a pixel, counted in pixels so that no product can overflow.
    const int64_t pixels = int64_t{facts.width} * facts.height;
    const bool withinBudget =
        pixels <= kFrameBudgetBytes / 4 && pixels * facts.pages <= kAnimationBudgetBytes / 4;
    if (facts.format == ImageFormat::Gif || facts.format == ImageFormat::Bmp ||
        facts.format == ImageFormat::Webp)
        FUZZ_PROMISE(problem.empty() == withinBudget);
}

// Draws the image small, as a Convert job with a size does, into a file in memory.
void Draws(const ImageFacts& facts, int fd) {
    const fuzz::MemoryFile drawn("");
    EncodeSettings settings;
    settings.width = 16;
    settings.height = 16;
    ResampleAndEncode("image/png", fd, facts, drawn.Descriptor(), settings);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // One worker thread: the fuzzer's limits then measure this image alone.
    setenv("VIPS_CONCURRENCY", "1", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::MemoryFile file(fuzz::AsText(data, size));
    const int fd = file.Descriptor();
    PngStatesResolution(fd);
    TiffStatesResolution(fd);
    ReadDateTaken(file.Path());
    const auto facts = ReadImageFacts(fd);
    if (!facts)
        return 0;
    const std::string problem = DecodeBudgetProblem(*facts);
    KeepsTheFactsInBounds(*facts, fd, problem);
    if (problem.empty())
        Draws(*facts, fd);
    return 0;
}
