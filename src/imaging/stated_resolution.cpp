// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/stated_resolution.h"

#include <cstdint>
#include <cstring>
#include <unistd.h>

namespace sorvane {
namespace {

// A file's chunks and directory entries are walked by their headers only; a forged file
// cannot make the walk longer than this.
constexpr int kMostSteps = 10000;

// True only when all count bytes were read, so a read past the end of the file ends a caller's
// walk. pread leaves the descriptor's position where it was.
bool ReadAt(int fd, uint64_t offset, void* into, size_t count) {
    // off_t is signed: a larger offset taken from a file would turn negative in the cast below.
    if (offset > static_cast<uint64_t>(INT64_MAX))
        return false;
    return pread(fd, into, count, static_cast<off_t>(offset)) == static_cast<ssize_t>(count);
}

// The first byte weighs most: 01 2C gives 300. A count above 8 would shift the leading bytes out.
uint64_t BigEndian(const uint8_t* bytes, int count) {
    uint64_t value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | bytes[i];
    return value;
}

// Takes the bytes from the last to the first, so 2C 01 gives 300.
uint64_t LittleEndian(const uint8_t* bytes, int count) {
    uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes[i];
    return value;
}

constexpr uint16_t kXResolutionTag = 282;

} // namespace

bool PngStatesResolution(int fd) {
    constexpr uint8_t kMetreUnit = 1;
    uint64_t offset = 8; // after the signature
    for (int step = 0; step < kMostSteps; ++step) {
        uint8_t header[8];
        if (!ReadAt(fd, offset, header, sizeof header))
            return false;
        const uint64_t length = BigEndian(header, 4);
        const char* type = reinterpret_cast<const char*>(header + 4);
        // A pHYs chunk has to come before the image data, so the walk can end here.
        if (std::memcmp(type, "IDAT", 4) == 0 || std::memcmp(type, "IEND", 4) == 0)
            return false;
        if (std::memcmp(type, "pHYs", 4) == 0) {
            // Two 4-byte densities, X then Y, and the unit byte; only X is tested for being above
            // zero.
            uint8_t fields[9];
            // Without the unit, pHYs gives only the pixels' aspect ratio.
            return length == 9 && ReadAt(fd, offset + 8, fields, sizeof fields) &&
                   fields[8] == kMetreUnit && BigEndian(fields, 4) > 0;
        }
        // A 13-byte IHDR at offset 8 puts the next chunk at 8 + 12 + 13 = 33.
        offset += 12 + length; // length, type, data and CRC
    }
    return false;
}

bool TiffStatesResolution(int fd) {
    uint8_t header[16];
    if (!ReadAt(fd, 0, header, 8))
        return false;
    const bool little = header[0] == 'I';
    const auto number = [little](const uint8_t* bytes, int count) {
        return little ? LittleEndian(bytes, count) : BigEndian(bytes, count);
    };
    // Version 43 marks a BigTIFF, whose directory offset is 8 bytes long and starts at byte 8; a
    // classic TIFF has 4 bytes at byte 4.
    const bool big = number(header + 2, 2) == 43;
    uint64_t directory = number(header + 4, 4);
    if (big && ReadAt(fd, 0, header, 16))
        directory = number(header + 8, 8);
    const int countSize = big ? 8 : 2;
    const int entrySize = big ? 20 : 12;
    uint8_t count[8];
    if (!ReadAt(fd, directory, count, static_cast<size_t>(countSize)))
        return false;
    const uint64_t entries = number(count, countSize);
    for (uint64_t entry = 0; entry < entries && entry < kMostSteps; ++entry) {
        uint8_t tag[2];
        // In a classic file with its directory at 8, entry 2 has its tag at 8 + 2 + 2 * 12 = 34.
        if (!ReadAt(fd, directory + static_cast<uint64_t>(countSize) + entry * entrySize, tag, 2))
            return false;
        // The tag's presence is enough; its value is not read.
        if (number(tag, 2) == kXResolutionTag)
            return true;
    }
    return false;
}

} // namespace sorvane
