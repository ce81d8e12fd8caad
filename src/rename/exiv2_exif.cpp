// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/exiv2_exif.h"

#include <algorithm>
#include <exiv2/exiv2.hpp>
#include <mutex>

namespace sorvane {
namespace {

constexpr uint16_t kWantedTags[] = {
    0x010F, 0x0110, 0x0132, // Make, Model, DateTime
    0x9003, 0x9004,         // DateTimeOriginal, DateTimeDigitized
    0x9010, 0x9011, 0x9012, // OffsetTime, OffsetTimeOriginal, OffsetTimeDigitized
    0xA434, 0x8827, 0x920A, // LensModel, ISO, FocalLength
};

bool Wanted(const Exiv2::Exifdatum& datum) {
    const std::string group = datum.groupName();
    return (group == "Image" || group == "Photo") &&
           std::find(std::begin(kWantedTags), std::end(kWantedTags), datum.tag()) !=
               std::end(kWantedTags);
}

// exiv2's settings are the process's: HEIF-style containers (CR3) are read only when asked
// for, its XMP parser must be set up before threads use it, and its warnings about odd files
// would fill the terminal of a batch over thousands of them.
void SetUpExiv2() {
    static std::once_flag once;
    std::call_once(once, [] {
        Exiv2::XmpParser::initialize();
        Exiv2::enableBMFF(true);
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    });
}

} // namespace

std::string Exiv2ExifBlock(const std::string& path) {
    SetUpExiv2();
    try {
        const Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(path);
        if (image.get() == nullptr)
            return {};
        image->readMetadata();
        Exiv2::ExifData kept;
        for (const Exiv2::Exifdatum& datum : image->exifData()) {
            if (Wanted(datum))
                kept.add(datum);
        }
        if (kept.empty())
            return {};
        Exiv2::Blob blob;
        Exiv2::ExifParser::encode(blob, Exiv2::littleEndian, kept);
        return std::string("Exif\0\0", 6) + std::string(blob.begin(), blob.end());
    } catch (const std::exception&) {
        // exiv2 throws for a format it does not know and for a file it cannot make sense of;
        // either way the file has no tags to give.
        return {};
    }
}

} // namespace sorvane
