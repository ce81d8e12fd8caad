// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/photo_metadata.h"

#include "support/temp_tree.h"
#include "support/test_images.h"

#include <cstdlib>
#include <cstring>
#include <exiv2/exiv2.hpp>
#include <libexif/exif-data.h>
#include <memory>
#include <utility>

namespace sorvane::testing {
namespace {

// Builds EXIF blocks with libexif, places them in JPEG files, and reads tags back as text; a
// separate path writes tags through exiv2. The block builders create an ExifData, set its byte
// order, hang entries on its folders and serialize the whole into a string. The smart pointer
// drops the ExifData at the end, and its entries go with it.
struct ExifDataRelease {
    void operator()(ExifData* data) const { exif_data_unref(data); }
};
using ExifDataPtr = std::unique_ptr<ExifData, ExifDataRelease>;

// The returned pointer is borrowed and lives as long as data does. The entry has only its tag so
// far; the caller must give it a format and a value.
ExifEntry* AddEntry(ExifData* data, ExifIfd ifd, ExifTag tag) {
    ExifEntry* entry = exif_entry_new();
    entry->tag = tag;
    exif_content_add_entry(data->ifd[ifd], entry);
    exif_entry_unref(entry); // the folder holds it now
    return entry;
}

void AddText(ExifData* data, ExifIfd ifd, ExifTag tag, const char* text) {
    ExifEntry* entry = AddEntry(data, ifd, tag);
    entry->format = EXIF_FORMAT_ASCII;
    // EXIF counts the closing NUL of a text, so "N" has 2 components, and at one byte each a size
    // of 2.
    entry->components = std::strlen(text) + 1;
    entry->size = static_cast<unsigned int>(entry->components);
    // The entry owns this buffer and libexif releases it with free(), so it must come from the
    // malloc family, not from new.
    entry->data = static_cast<unsigned char*>(std::calloc(entry->size, 1));
    std::memcpy(entry->data, text, entry->size);
}

void AddTextIfGiven(ExifData* data, ExifIfd ifd, ExifTag tag,
                    const std::optional<std::string>& text) {
    if (text)
        AddText(data, ifd, tag, text->c_str());
}

std::string SavedBlock(ExifData* data) {
    unsigned char* bytes = nullptr;
    unsigned int size = 0;
    exif_data_save_data(data, &bytes, &size);
    // libexif allocated the bytes for the caller, so they are copied with their explicit size, as
    // the block contains NULs, and then freed.
    std::string block(reinterpret_cast<char*>(bytes), size);
    std::free(bytes);
    return block;
}

} // namespace

std::string CameraExif(int orientation) {
    const ExifDataPtr data(exif_data_new());
    exif_data_set_byte_order(data.get(), EXIF_BYTE_ORDER_INTEL);
    AddText(data.get(), EXIF_IFD_0, EXIF_TAG_MAKE, "Sorvane Optics");
    AddText(data.get(), EXIF_IFD_0, EXIF_TAG_MODEL, "Field Camera 2");
    AddText(data.get(), EXIF_IFD_0, EXIF_TAG_ARTIST, "A. Photographer");
    AddText(data.get(), EXIF_IFD_0, EXIF_TAG_COPYRIGHT, "CC BY 4.0");
    AddText(data.get(), EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_ORIGINAL, "2026:07:14 10:30:00");
    AddText(data.get(), EXIF_IFD_GPS, static_cast<ExifTag>(EXIF_TAG_GPS_LATITUDE_REF), "N");
    ExifEntry* turned = AddEntry(data.get(), EXIF_IFD_0, EXIF_TAG_ORIENTATION);
    // Allocates the value with the tag's default format, one short. It works only on an entry
    // already in a folder, which AddEntry has seen to.
    exif_entry_initialize(turned, EXIF_TAG_ORIENTATION);
    // Must use the byte order set for the block above: orientation 6 is stored as 06 00, which the
    // other order would read as 1536.
    exif_set_short(turned->data, EXIF_BYTE_ORDER_INTEL, static_cast<ExifShort>(orientation));
    return SavedBlock(data.get());
}

std::string ExifWithDates(const ExifDates& dates) {
    const ExifDataPtr data(exif_data_new());
    exif_data_set_byte_order(data.get(),
                             dates.bigEndian ? EXIF_BYTE_ORDER_MOTOROLA : EXIF_BYTE_ORDER_INTEL);
    AddText(data.get(), EXIF_IFD_0, EXIF_TAG_MAKE, "Sorvane Optics");
    AddTextIfGiven(data.get(), EXIF_IFD_0, EXIF_TAG_DATE_TIME, dates.modified);
    // The pairs refer to the optionals in dates without copying them; those that are empty add no
    // entry.
    const std::pair<ExifTag, const std::optional<std::string>&> exifFolder[] = {
        {EXIF_TAG_DATE_TIME_ORIGINAL, dates.original},
        {EXIF_TAG_DATE_TIME_DIGITIZED, dates.digitized},
        {static_cast<ExifTag>(0x9010), dates.modifiedOffset},
        {static_cast<ExifTag>(0x9011), dates.originalOffset},
        {static_cast<ExifTag>(0x9012), dates.digitizedOffset},
    };
    for (const auto& [tag, text] : exifFolder)
        AddTextIfGiven(data.get(), EXIF_IFD_EXIF, tag, text);
    return SavedBlock(data.get());
}

void WriteJpegWithExif(const std::string& path, const std::string& exif) {
    WriteTestImage(path, "jpeg", {});
    const std::string plain = ReadFile(path);
    const size_t length = exif.size() + 2; // the segment's length counts its own two bytes
    // The length is big-endian whatever the block's own byte order: 300 bytes of exif give 302,
    // written 01 2E. Two bytes hold at most 65535, so exif may have up to 65533.
    const std::string segment = std::string("\xFF\xE1") + static_cast<char>(length >> 8) +
                                static_cast<char>(length & 0xFF) + exif;
    // The first two bytes are the JPEG start marker; the segment goes between it and the rest.
    WriteFile(path, plain.substr(0, 2) + segment + plain.substr(2));
}

std::map<std::string, std::string> ExifTagsOf(const std::string& path) {
    std::map<std::string, std::string> tags;
    const ExifDataPtr data(exif_data_new_from_file(path.c_str()));
    if (!data)
        return tags;
    for (int ifd = 0; ifd < EXIF_IFD_COUNT; ++ifd) {
        ExifContent* content = data->ifd[ifd];
        for (unsigned int i = 0; i < content->count; ++i) {
            ExifEntry* entry = content->entries[i];
            // Values longer than 255 characters are cut to fit.
            char value[256] = {};
            exif_entry_get_value(entry, value, sizeof value);
            // GPS tag numbers overlap those of other folders, so the name depends on the folder.
            // Tags without a known name are skipped, and a name found in two folders keeps the
            // later value.
            const char* name = exif_tag_get_name_in_ifd(entry->tag, static_cast<ExifIfd>(ifd));
            if (name != nullptr)
                tags[name] = value;
        }
    }
    return tags;
}

void WriteTagsWithExiv2(const std::string& path, const std::map<std::string, std::string>& tags) {
    const Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(path);
    // Loads what the image already holds, so that writing adds to it or replaces single keys
    // instead of dropping the rest.
    image->readMetadata();
    for (const auto& [key, value] : tags)
        image->exifData()[key] = value;
    image->writeMetadata();
}

} // namespace sorvane::testing
