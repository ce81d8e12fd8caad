// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imaging/convert_job.h"
#include "imaging/image_size.h"
#include "imaging/preview_images.h"

namespace sorvane {

// What the image module offers the worker: the Convert job, the only one that touches the
// image library. The programs load the module at the first Convert job, so that the other
// modes start without the image library and its dependencies.
struct ImagingModule {
    int version = 0; // kImagingModuleVersion of the code that built the module
    void (*runConvertJob)(const JobContext& context, ConvertParameters& parameters,
                          ConversionTotals& totals, bool testRun) = nullptr;
    // The size of an image as it appears, for the names Rename gives; false: no image.
    bool (*readImageSize)(const char* path, int* width, int* height) = nullptr;
    // One image before and after, drawn small, for the window's comparison.
    PreviewImages (*drawPreviews)(const PreviewRequest& request) = nullptr;
};

// Changes whenever ImagingModule or a type it passes changes, so that a program never calls
// a module built from other headers.
inline constexpr int kImagingModuleVersion = 5;

// The module's file name, and the name of the function it exports, which returns its
// ImagingModule.
inline constexpr const char* kImagingModuleFile = "libsorvane-imaging.so";
inline constexpr const char* kImagingModuleEntry = "sorvane_imaging_module";

} // namespace sorvane
