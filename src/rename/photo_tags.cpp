// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/photo_tags.h"

#include "platform/text.h"
#include "rename/exif_tags.h"

#include <cmath>
#include <cstdio>

namespace sorvane {
namespace {

constexpr uint16_t kMake = 0x010F;
constexpr uint16_t kModel = 0x0110;
constexpr uint16_t kLensModel = 0xA434;
constexpr uint16_t kIso = 0x8827;
constexpr uint16_t kFocalLength = 0x920A;

// Cameras pad their text fields with spaces to a fixed width.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    // Text of spaces alone becomes empty, so Camera treats such a make or model as absent.
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string Camera(const std::string& make, const std::string& model) {
    if (make.empty() || model.empty())
        return make.empty() ? model : make;
    // Case is ignored only for the comparison: make "ABC" with model "Abc X1" gives "Abc X1", the
    // model as written.
    if (ToLowerUtf8(model).starts_with(ToLowerUtf8(make)))
        return model;
    return make + " " + model;
}

// A whole number without a fraction, else one decimal: "50", "4.2".
std::string NumberText(double value) {
    char text[32];
    // Within 0.05 of a whole number the fraction is dropped, so 49.97 gives "50" rather than
    // "50.0", while 4.2 is 0.2 away and keeps its decimal.
    if (std::fabs(value - std::round(value)) < 0.05)
        std::snprintf(text, sizeof text, "%.0f", value);
    else
        std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

} // namespace

PhotoTags PhotoTagsIn(const ExifTags& tags) {
    PhotoTags photo;
    photo.camera = Camera(Trimmed(tags.Text(kMake)), Trimmed(tags.Text(kModel)));
    photo.lens = Trimmed(tags.Text(kLensModel));
    // Zero or a negative number counts as not recorded and leaves the text empty, as for the focal
    // length below.
    if (const auto iso = tags.Number(kIso); iso && *iso > 0)
        photo.iso = NumberText(*iso);
    if (const auto focal = tags.Number(kFocalLength); focal && *focal > 0)
        photo.focal = NumberText(*focal);
    return photo;
}

} // namespace sorvane
