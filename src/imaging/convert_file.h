#pragma once

#include "imaging/image_facts.h"
#include "imaging/resample_and_encode.h"

#include <cstdint>
#include <string>

namespace sorvane {

// How the conversion of one file ended.
enum class ConvertResult {
    NotAnImage,    // not one of the five formats, or unreadable: nothing was written
    NoEncoder,     // its extension has no encoder: the file stays as it is
    EncodeFailed,  // the image could not be drawn or written: the file stays as it is
    Skipped,       // not at least 1 KB smaller: the file stays as it is
    Converted,     // the new image took the file's place, or would have in a test run
    ReplaceFailed, // the new image could not take the file's place: the file stays as it is
};

struct ConvertOutcome {
    ConvertResult result = ConvertResult::NotAnImage;
    int64_t sizeBefore = 0; // bytes
    int64_t sizeAfter = 0;
    ImageFacts before;
    ImageFacts after;
};

// What a Convert job asks of every file.
struct ConvertSettings {
    EncodeSettings encode;    // dpi 0: the first image's own resolution, which then stays
    int skipIfNotSmaller = 0; // 1: keep the file unless the new one is at least 1 KB smaller
    bool testRun = true;      // measure the new image, then drop it
};

// Converts the image at path in its own format, through a new file beside it that replaces
// it in one rename (or is dropped): at every moment path holds the old image or the new one,
// and no other file is left. Sets settings.encode.dpi when it was 0 and this is an image.
ConvertOutcome ConvertFile(const std::string& path, ConvertSettings& settings);

} // namespace sorvane
