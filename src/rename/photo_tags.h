// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace sorvane {

class ExifTags;

// What a photo's EXIF says about the camera, as names show it; each empty where it says
// nothing.
struct PhotoTags {
    // Make and model, "Canon EOS R6" rather than "Canon Canon EOS R6" when the model repeats
    // the make (as most cameras write it).
    std::string camera;
    std::string lens;  // LensModel
    std::string iso;   // "400"
    std::string focal; // focal length in millimetres: "50", "4.2"
};

PhotoTags PhotoTagsIn(const ExifTags& tags);

} // namespace sorvane
