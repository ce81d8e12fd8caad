// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace sorvane {

// The entries of one EXIF block, looked up by tag number in the EXIF folder or the main one
// (each tag belongs in one of them, and some writers put it in the other), never in the
// thumbnail's folder, whose dates and sizes are the thumbnail's.
class ExifTags {
public:
    // The entries of block, which starts with "Exif\0\0", as they were written; absent when the
    // block holds no entry at all.
    static std::optional<ExifTags> Parse(const std::string& block);

    // An ASCII entry's text up to its terminating NUL; empty when there is none.
    std::string Text(uint16_t tag) const;
    // The first value of a number entry (a short, a long or a rational); absent when there is
    // none, or it is not a number, or a rational divides by 0.
    std::optional<double> Number(uint16_t tag) const;

private:
    struct Release {
        void operator()(void* data) const;
    };
    explicit ExifTags(void* data) : data_(data) {}
    const void* Entry(uint16_t tag) const;

    std::unique_ptr<void, Release> data_; // the library's ExifData
};

} // namespace sorvane
