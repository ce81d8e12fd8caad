// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/exif_block.h"

#include "platform/fd_io.h"
#include "platform/read_only_file.h"
#include "rename/exiv2_exif.h"
#include "rename/heif_exif.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <libexif/exif-loader.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace sorvane {
namespace {

// A JPEG's EXIF segment comes first or after a few small ones; a file that has not shown it
// within this many bytes is taken to have none rather than read to its end.
constexpr size_t kHeadLimit = 256 * 1024;
constexpr size_t kChunkSize = 16 * 1024;
// libexif reads a TIFF structure only within the 64 KB that a JPEG segment can hold, header
// included.
constexpr size_t kTiffHeadLimit = 0xfffe - 6;

const std::string kExifHeader("Exif\0\0", 6);

struct ExifLoaderRelease {
    void operator()(ExifLoader* loader) const { exif_loader_unref(loader); }
};
using ExifLoaderPtr = std::unique_ptr<ExifLoader, ExifLoaderRelease>;

// Up to count bytes from the file's offset on; fewer only at its end or on an error.
size_t ReadSome(int fd, unsigned char* into, size_t count) {
    size_t done = 0;
    while (done < count) {
        const ssize_t got = read(fd, into + done, count - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += static_cast<size_t>(got);
    }
    return done;
}

// TIFF, and the raw formats built on it, start with the header that an EXIF block has after
// its "Exif\0\0".
bool StartsLikeTiff(const unsigned char* head, size_t size) {
    return size >= 4 && (std::memcmp(head, "II*\0", 4) == 0 || std::memcmp(head, "MM\0*", 4) == 0);
}

bool StartsLikeJpeg(const unsigned char* head, size_t size) {
    return size >= 2 && head[0] == 0xFF && head[1] == 0xD8;
}

// The EXIF block that libexif's loader finds in the head of a JPEG (or a Fuji raw, whose
// embedded JPEG it finds), given the first chunk of it; empty when the head has none.
std::string ExifOfJpeg(int fd, std::vector<unsigned char>& chunk, size_t got) {
    const ExifLoaderPtr loader(exif_loader_new());
    if (!loader)
        return {};
    // The loader answers 0 once it holds the whole block, or knows there is none.
    size_t total = got;
    while (got > 0 && exif_loader_write(loader.get(), chunk.data(), static_cast<unsigned>(got)) &&
           total < kHeadLimit) {
        got = ReadSome(fd, chunk.data(), std::min(chunk.size(), kHeadLimit - total));
        total += got;
    }
    const unsigned char* block = nullptr;
    unsigned int size = 0;
    exif_loader_get_buf(loader.get(), &block, &size);
    if (block == nullptr || size == 0)
        return {};
    return std::string(reinterpret_cast<const char*>(block), size);
}

// The libraries that open a file by name are given the one open here, so that every look
// sees the same file.
std::string PathOf(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

} // namespace

std::string ReadExifBlock(const std::string& path) {
    const auto file = ReadOnlyFile::Open(path);
    if (!file)
        return {};
    const int fd = file->Descriptor();
    std::vector<unsigned char> chunk(kChunkSize);
    const size_t got = ReadSome(fd, chunk.data(), chunk.size());
    if (StartsLikeTiff(chunk.data(), got))
        return kExifHeader + ReadHead(fd, kTiffHeadLimit);
    if (StartsLikeJpeg(chunk.data(), got))
        return ExifOfJpeg(fd, chunk, got);
    if (LooksLikeHeif(chunk.data(), got))
        return HeifExifBlock(PathOf(fd));
    return Exiv2ExifBlock(PathOf(fd));
}

} // namespace sorvane
