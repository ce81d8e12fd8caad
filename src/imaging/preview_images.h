// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imaging/convert_options.h"

#include <string>

namespace sorvane {

// One image of a Convert job drawn small, as the job would draw it: the job's numbers and
// options, with the size it would get scaled down to fit a square of side pixels.
struct PreviewRequest {
    std::string path;
    int side = 256;
    int width = 0; // the job's requested size; 0: not given
    int height = 0;
    bool exact = false;
    int compression = 15;
    ConvertOptions options{};

    bool operator==(const PreviewRequest&) const = default;
};

// The image as it is and as the job makes it, each an encoded file: "before" as PNG, "after"
// as a JPEG when the job writes JPEG (so that its compression shows) and else as PNG, which
// any viewer reads. Both empty, with problem saying why, when the image cannot be drawn.
struct PreviewImages {
    std::string before;
    std::string after;
    std::string problem;
};

PreviewImages DrawPreviews(const PreviewRequest& request);

} // namespace sorvane
