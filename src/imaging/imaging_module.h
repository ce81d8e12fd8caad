#pragma once

#include "imaging/convert_step.h"

#include <atomic>

namespace sorvane {

// What the image module offers the worker: the Convert steps, which are all that touch the
// image library. The programs load the module at the first Convert job, so that the other
// modes start without the image library and its dependencies.
struct ImagingModule {
    int version = 0; // kImagingModuleVersion of the code that built the module
    bool (*convertStep)(ConvertJob& job, int row, bool fromSearch) = nullptr;
    void (*convertRows)(ConvertJob& job, const std::atomic<bool>& running) = nullptr;
};

// Changes whenever ImagingModule or a type it passes changes, so that a program never calls
// a module built from other headers.
inline constexpr int kImagingModuleVersion = 1;

// The module's file name, and the name of the function it exports, which returns its
// ImagingModule.
inline constexpr const char* kImagingModuleFile = "libsorvane-imaging.so";
inline constexpr const char* kImagingModuleEntry = "sorvane_imaging_module";

} // namespace sorvane
