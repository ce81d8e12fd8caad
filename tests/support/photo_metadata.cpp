// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/photo_metadata.h"

#include "support/temp_tree.h"

#include <cstdlib>
#include <cstring>
#include <libexif/exif-data.h>
#include <memory>

namespace sorvane::testing {
namespace {

struct ExifDataRelease {
    void operator()(ExifData* data) const { exif_data_unref(data); }
};
using ExifDataPtr = std::unique_ptr<ExifData, ExifDataRelease>;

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
    entry->components = std::strlen(text) + 1;
    entry->size = static_cast<unsigned int>(entry->components);
    entry->data = static_cast<unsigned char*>(std::calloc(entry->size, 1));
    std::memcpy(entry->data, text, entry->size);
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
    exif_entry_initialize(turned, EXIF_TAG_ORIENTATION);
    exif_set_short(turned->data, EXIF_BYTE_ORDER_INTEL, static_cast<ExifShort>(orientation));
    unsigned char* bytes = nullptr;
    unsigned int size = 0;
    exif_data_save_data(data.get(), &bytes, &size);
    std::string block(reinterpret_cast<char*>(bytes), size);
    std::free(bytes);
    return block;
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
            char value[256] = {};
            exif_entry_get_value(entry, value, sizeof value);
            const char* name = exif_tag_get_name_in_ifd(entry->tag, static_cast<ExifIfd>(ifd));
            if (name != nullptr)
                tags[name] = value;
        }
    }
    return tags;
}

} // namespace sorvane::testing
