// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/heif_exif.h"

#include <climits>
#include <libheif/heif.h>
#include <memory>
#include <string_view>

namespace sorvane {
namespace {

struct ContextRelease {
    void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HandleRelease {
    void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
};

// An Exif item starts with the distance, big-endian, from its fifth byte to the TIFF header;
// what lies between is usually "Exif\0\0", but not always.
std::string BlockOfItem(std::string_view item) {
    if (item.size() < 4)
        return {};
    const auto byte = [&](size_t index) { return static_cast<unsigned char>(item[index]); };
    const size_t skip =
        (size_t{byte(0)} << 24) | (size_t{byte(1)} << 16) | (size_t{byte(2)} << 8) | byte(3);
    if (skip > item.size() - 4)
        return {};
    return std::string("Exif\0\0", 6) + std::string(item.substr(4 + skip));
}

} // namespace

bool LooksLikeHeif(const unsigned char* head, size_t size) {
    return heif_check_filetype(head, static_cast<int>(std::min<size_t>(size, INT_MAX))) ==
           heif_filetype_yes_supported;
}

std::string HeifExifBlock(const std::string& path) {
    const std::unique_ptr<heif_context, ContextRelease> context(heif_context_alloc());
    if (!context ||
        heif_context_read_from_file(context.get(), path.c_str(), nullptr).code != heif_error_Ok)
        return {};
    heif_image_handle* primary = nullptr;
    if (heif_context_get_primary_image_handle(context.get(), &primary).code != heif_error_Ok)
        return {};
    const std::unique_ptr<heif_image_handle, HandleRelease> handle(primary);
    heif_item_id id = 0;
    if (heif_image_handle_get_list_of_metadata_block_IDs(handle.get(), "Exif", &id, 1) < 1)
        return {};
    std::string item(heif_image_handle_get_metadata_size(handle.get(), id), '\0');
    if (heif_image_handle_get_metadata(handle.get(), id, item.data()).code != heif_error_Ok)
        return {};
    return BlockOfItem(item);
}

} // namespace sorvane
