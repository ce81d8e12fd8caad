// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/bmp_header.h"

#include <cmath>
#include <cstdlib>

namespace sorvane {
namespace {

// Reads the size and resolution from the first bytes of a BMP file and can write a new resolution
// into one held in memory. Both paths go through ParseBmpHeader, whose signature and length checks
// must pass before a field is read. SetBmpResolution then patches eight bytes in place, so the
// file keeps its length.
constexpr size_t kInfoHeaderAt = 14; // after "BM", the file size, two reserved words, offset
constexpr size_t kResolutionAt = kInfoHeaderAt + 24;

// Goes from the highest byte down, so bytes 2C 01 give 0x012C, 300. The caller must have checked
// that at + count lies within bytes.
uint32_t LittleEndian(std::span<const uint8_t> bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes[at + static_cast<size_t>(i)];
    return value;
}

void PutLittleEndian(std::string& bytes, size_t at, uint32_t value) {
    for (size_t i = 0; i < 4; ++i, value >>= 8)
        bytes[at + i] = static_cast<char>(value & 0xFF);
}

bool IsInfoHeaderSize(uint32_t size) {
    // BITMAPCOREHEADER, BITMAPINFOHEADER, its V2, V3 and OS/2 2.x forms, V4 and V5.
    for (const uint32_t known : {12u, 40u, 52u, 56u, 64u, 108u, 124u}) {
        if (size == known)
            return true;
    }
    return false;
}

} // namespace

std::optional<BmpHeader> ParseBmpHeader(std::span<const uint8_t> head) {
    if (head.size() < kInfoHeaderAt + 16 || head[0] != 'B' || head[1] != 'M')
        return std::nullopt;
    const uint32_t infoSize = LittleEndian(head, kInfoHeaderAt, 4);
    if (!IsInfoHeaderSize(infoSize))
        return std::nullopt;
    BmpHeader header;
    if (infoSize == 12) {
        header.width = static_cast<int>(LittleEndian(head, 18, 2));
        header.height = static_cast<int>(LittleEndian(head, 20, 2));
    } else {
        const auto width = static_cast<int32_t>(LittleEndian(head, 18, 4));
        const auto height = static_cast<int32_t>(LittleEndian(head, 22, 4));
        // A negative height marks a top-down bitmap. INT32_MIN is refused because std::abs cannot
        // represent its positive counterpart.
        if (width <= 0 || height == 0 || height == INT32_MIN)
            return std::nullopt;
        header.width = width;
        header.height = std::abs(height);
        // The resolution lies past the 30 bytes required above, so a shorter head still gives its
        // dimensions and leaves this 0.
        if (head.size() >= kResolutionAt + 4)
            header.pixelsPerMetre = static_cast<int32_t>(LittleEndian(head, kResolutionAt, 4));
    }
    if (header.width <= 0 || header.height <= 0)
        return std::nullopt;
    return header;
}

bool SetBmpResolution(std::string& file, int dpi) {
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(file.data()),
                                         file.size());
    // Parsing comes first: it ensures that the header size can be read. The 12-byte header has no
    // resolution fields.
    if (!ParseBmpHeader(bytes) || LittleEndian(bytes, kInfoHeaderAt, 4) < 40 ||
        file.size() < kResolutionAt + 8)
        return false;
    // Dots per inch become dots per metre: 300 / 0.0254 rounds to 11811.
    const auto perMetre = static_cast<uint32_t>(std::lround(dpi / 0.0254));
    PutLittleEndian(file, kResolutionAt, perMetre);
    PutLittleEndian(file, kResolutionAt + 4, perMetre);
    return true;
}

} // namespace sorvane
