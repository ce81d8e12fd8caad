// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imaging/convert_options.h"
#include "imaging/existing_target.h"
#include "imaging/image_facts.h"
#include "imaging/resample_and_encode.h"
#include "platform/read_only_file.h"
#include "platform/staged_file.h"

#include <cstdint>
#include <optional>
#include <string>

namespace sorvane {

// How the conversion of one file ended.
enum class ConvertResult {
    NotAnImage,    // not one of the five formats, or unreadable: nothing was written
    NoEncoder,     // its extension has no encoder: the file stays as it is
    EncodeFailed,  // the image could not be drawn or written: the file stays as it is
    Skipped,       // not at least 1 KB smaller: the file stays as it is
    Converted,     // the new image took its place, or would have in a test run
    ReplaceFailed, // the new image could not take its place: the file stays as it is
};

struct ConvertOutcome {
    ConvertResult result = ConvertResult::NotAnImage;
    int64_t sizeBefore = 0; // bytes
    int64_t sizeAfter = 0;
    ImageFacts before;
    ImageFacts after;
    std::string reason; // why the file is not Converted, in plain words for its row
};

// What a Convert job asks of every file.
struct ConvertSettings {
    EncodeSettings encode;    // dpi 0: the first image's own resolution, which then stays
    int skipIfNotSmaller = 0; // 1: keep the file unless the new one is at least 1 KB smaller
    bool testRun = true;      // measure the new image, then drop it
    ConvertOptions options{}; // where the new images go, their format, what they keep
    std::string jobFolder{};  // the job's folder, ending in "/": files below it keep their
                              // subfolder path under the output folder
};

// A file's new image, written beside it and measured, not yet in its place. Dropping it
// leaves no trace.
struct PreparedConversion {
    std::string path;
    std::string target;     // the new image's own name: path itself when it replaces the file
    ConvertOutcome outcome; // Converted once the new image is written and measured
    std::optional<ReadOnlyFile> source;
    FileStatus status;
    std::optional<StagedFile> staged;
    TargetChoice choice{}; // where it goes when target is taken, as the options choose
};

// The first half of a file's conversion, which touches nothing the user sees but the output
// folder it may make: reads the image at path and writes its new image, in its own format or
// the one asked for, to an unnamed file in the folder where it goes. A file already under the
// new image's name (other than path itself) is seen before any pixel is decoded: the options
// skip the image, replace the file or take a numbered name. A dpi of 0 writes the image's own
// resolution. Safe to run for several files at once.
PreparedConversion PrepareConversion(const std::string& path, const ConvertSettings& settings);

// The second half: the size check, then (unless this is a test run) the new image replaces
// the file in one rename, or takes a free name of its own, never replacing a file there
// unless the options ask for that (again in one rename); the original is removed after only
// when asked to. At every moment the path holds the old image or the new one, and no other
// file is left.
ConvertOutcome FinishConversion(PreparedConversion& prepared, const ConvertSettings& settings);

} // namespace sorvane
