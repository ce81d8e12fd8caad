// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/exif_tags.h"

#include <libexif/exif-data.h>
#include <libexif/exif-utils.h>
#include <string_view>

namespace sorvane {
// Loads an EXIF block into libexif's own tree and answers lookups by tag number from it. Parse
// builds the tree and hands it to an ExifTags object, whose deleter gives up the library's
// reference when the object dies. Text and Number both go through Entry, so they search the same
// folders in the same order, and then check what the entry holds before they read its bytes.
void ExifTags::Release::operator()(void* data) const {
    exif_data_unref(static_cast<ExifData*>(data));
}

std::optional<ExifTags> ExifTags::Parse(const std::string& block) {
    ExifData* data = exif_data_new();
    if (data == nullptr)
        return std::nullopt;
    // tags owns data from here on, so the early return below releases it too.
    ExifTags tags(data);
    // Fixing the block up to the standard adds the entries it requires with made-up values
    // (a date made up is the current time), and a libexif that does not know the offset tags
    // would drop them as unknown.
    exif_data_unset_option(data, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    exif_data_unset_option(data, EXIF_DATA_OPTION_IGNORE_UNKNOWN_TAGS);
    // The options steer the loading, so they have to be set before this call.
    exif_data_load_data(data, reinterpret_cast<const unsigned char*>(block.data()),
                        static_cast<unsigned int>(block.size()));
    // The load returns no result; two empty folders are how a block that could not be read shows
    // itself.
    if (data->ifd[EXIF_IFD_0]->count == 0 && data->ifd[EXIF_IFD_EXIF]->count == 0)
        return std::nullopt;
    return tags;
}

const void* ExifTags::Entry(uint16_t tag) const {
    auto* data = static_cast<ExifData*>(data_.get());
    // The EXIF folder comes first, so its entry wins when both folders hold the tag.
    for (const ExifIfd ifd : {EXIF_IFD_EXIF, EXIF_IFD_0}) {
        if (const ExifEntry* entry =
                exif_content_get_entry(data->ifd[ifd], static_cast<ExifTag>(tag)))
            return entry;
    }
    return nullptr;
}

std::string ExifTags::Text(uint16_t tag) const {
    const auto* entry = static_cast<const ExifEntry*>(Entry(tag));
    if (entry == nullptr || entry->data == nullptr || entry->format != EXIF_FORMAT_ASCII)
        return {};
    // The size bounds the text, since the data need not end in a NUL; without one, find gives npos
    // and substr keeps everything.
    const std::string_view text(reinterpret_cast<const char*>(entry->data), entry->size);
    return std::string(text.substr(0, text.find('\0')));
}

std::optional<double> ExifTags::Number(uint16_t tag) const {
    const auto* entry = static_cast<const ExifEntry*>(Entry(tag));
    if (entry == nullptr || entry->data == nullptr || entry->components == 0)
        return std::nullopt;
    // Values stay in the block's byte order: the bytes 01 90 are 400 as a big-endian short, but
    // 36865 as a little-endian one.
    const ExifByteOrder order = exif_data_get_byte_order(static_cast<ExifData*>(data_.get()));
    const unsigned need = exif_format_get_size(entry->format);
    if (need == 0 || entry->size < need)
        return std::nullopt;
    switch (entry->format) {
    case EXIF_FORMAT_SHORT:
        return exif_get_short(entry->data, order);
    case EXIF_FORMAT_LONG:
        return exif_get_long(entry->data, order);
    case EXIF_FORMAT_RATIONAL: {
        const ExifRational value = exif_get_rational(entry->data, order);
        if (value.denominator == 0)
            return std::nullopt;
        // The cast comes before the division, so that 28/10 gives 2.8 and not 2.
        return static_cast<double>(value.numerator) / value.denominator;
    }
    case EXIF_FORMAT_SRATIONAL: {
        const ExifSRational value = exif_get_srational(entry->data, order);
        if (value.denominator == 0)
            return std::nullopt;
        return static_cast<double>(value.numerator) / value.denominator;
    }
    default:
        return std::nullopt;
    }
}

} // namespace sorvane
