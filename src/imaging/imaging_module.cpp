// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/imaging_module.h"

// The module's one exported entry; the loader finds it by name.
extern "C" __attribute__((visibility("default"))) const sorvane::ImagingModule*
sorvane_imaging_module() {
    static const sorvane::ImagingModule module{sorvane::kImagingModuleVersion,
                                               sorvane::RunConvertJob, sorvane::ReadImageSize,
                                               sorvane::DrawPreviews};
    return &module;
}
