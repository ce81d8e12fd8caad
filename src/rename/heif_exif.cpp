// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/heif_exif.h"

#include "platform/library_functions.h"

#include <climits>
#include <libheif/heif.h>
#include <memory>
#include <mutex>
#include <string_view>

namespace sorvane {
namespace {

// The libheif functions that read an Exif item, opened at the first HEIF file: libheif brings
// its codecs, which would make every start of the programs slower.
struct HeifLibrary {
    decltype(&::heif_check_filetype) checkFiletype;
    decltype(&::heif_context_alloc) contextAlloc;
    decltype(&::heif_context_free) contextFree;
    decltype(&::heif_context_read_from_file) readFromFile;
    decltype(&::heif_context_get_primary_image_handle) primaryHandle;
    decltype(&::heif_image_handle_release) handleRelease;
    decltype(&::heif_image_handle_get_list_of_metadata_block_IDs) metadataIds;
    decltype(&::heif_image_handle_get_metadata_size) metadataSize;
    decltype(&::heif_image_handle_get_metadata) metadata;
};

bool ResolveAll(void* handle, HeifLibrary& heif) {
    return Resolve(handle, "heif_check_filetype", heif.checkFiletype) &&
           Resolve(handle, "heif_context_alloc", heif.contextAlloc) &&
           Resolve(handle, "heif_context_free", heif.contextFree) &&
           Resolve(handle, "heif_context_read_from_file", heif.readFromFile) &&
           Resolve(handle, "heif_context_get_primary_image_handle", heif.primaryHandle) &&
           Resolve(handle, "heif_image_handle_release", heif.handleRelease) &&
           Resolve(handle, "heif_image_handle_get_list_of_metadata_block_IDs", heif.metadataIds) &&
           Resolve(handle, "heif_image_handle_get_metadata_size", heif.metadataSize) &&
           Resolve(handle, "heif_image_handle_get_metadata", heif.metadata);
}

// Null when libheif is missing: a HEIF file then has no date taken, as one without EXIF.
const HeifLibrary* LoadHeifLibrary() {
    static std::once_flag once;
    static HeifLibrary library{};
    static const HeifLibrary* usable = nullptr;
    std::call_once(once, [] {
        void* handle = dlopen("libheif.so.1", RTLD_NOW | RTLD_LOCAL);
        if (handle != nullptr && ResolveAll(handle, library))
            usable = &library;
    });
    return usable;
}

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
    // The brands of the "ftyp" box that starts every HEIF file come first, so that any other
    // file does not open the library.
    if (size < 12 || std::string_view(reinterpret_cast<const char*>(head) + 4, 4) != "ftyp")
        return false;
    const HeifLibrary* heif = LoadHeifLibrary();
    return heif != nullptr &&
           heif->checkFiletype(head, static_cast<int>(std::min<size_t>(size, INT_MAX))) ==
               heif_filetype_yes_supported;
}

std::string HeifExifBlock(const std::string& path) {
    const HeifLibrary* heif = LoadHeifLibrary();
    if (heif == nullptr)
        return {};
    const auto freeContext = [heif](heif_context* context) { heif->contextFree(context); };
    const std::unique_ptr<heif_context, decltype(freeContext)> context(heif->contextAlloc(),
                                                                       freeContext);
    if (!context || heif->readFromFile(context.get(), path.c_str(), nullptr).code != heif_error_Ok)
        return {};
    heif_image_handle* primary = nullptr;
    if (heif->primaryHandle(context.get(), &primary).code != heif_error_Ok)
        return {};
    const auto release = [heif](heif_image_handle* handle) { heif->handleRelease(handle); };
    const std::unique_ptr<heif_image_handle, decltype(release)> handle(primary, release);
    heif_item_id id = 0;
    if (heif->metadataIds(handle.get(), "Exif", &id, 1) < 1)
        return {};
    std::string item(heif->metadataSize(handle.get(), id), '\0');
    if (heif->metadata(handle.get(), id, item.data()).code != heif_error_Ok)
        return {};
    return BlockOfItem(item);
}

} // namespace sorvane
