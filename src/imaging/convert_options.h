// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imaging/image_actions.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace sorvane {

// The format a Convert job writes: the file's own, or one for every file.
enum class OutputFormat { Same, Jpeg, Png, Tiff, Bmp, Gif, Webp, Avif };

struct OutputFormatName {
    OutputFormat format;
    std::string_view name;    // as --format takes it, and the extension a new file gets
    std::string_view caption; // as the window's list shows it
};

// In the order of the window's list, whose index config.dat keeps.
inline constexpr std::array<OutputFormatName, 8> kOutputFormats = {{
    {OutputFormat::Same, "same", "Same as the original"},
    {OutputFormat::Jpeg, "jpg", "JPEG"},
    {OutputFormat::Png, "png", "PNG"},
    {OutputFormat::Tiff, "tif", "TIFF"},
    {OutputFormat::Bmp, "bmp", "BMP"},
    {OutputFormat::Gif, "gif", "GIF"},
    {OutputFormat::Webp, "webp", "WebP"},
    {OutputFormat::Avif, "avif", "AVIF"},
}};

// The extension a file written in format gets; empty for Same, which keeps the file's own.
inline std::string_view OutputExtension(OutputFormat format) {
    for (const OutputFormatName& entry : kOutputFormats) {
        if (entry.format == format && format != OutputFormat::Same)
            return entry.name;
    }
    return {};
}

// What a new image does where a file already stands under its name, beside its original or
// under the output folder; an image that replaces its own original is no such case.
enum class ExistingFile { Skip, Replace, Rename };

struct ExistingFileName {
    ExistingFile choice;
    std::string_view name;    // as --existing takes it
    std::string_view caption; // as the window's list shows it
};

// In the order of the window's list, whose index config.dat keeps.
inline constexpr std::array<ExistingFileName, 3> kExistingFileChoices = {{
    {ExistingFile::Skip, "skip", "Leave it and skip the image"},
    {ExistingFile::Replace, "replace", "Replace it"},
    {ExistingFile::Rename, "rename", "Keep it and write \"name (2).ext\""},
}};

// What a Convert job does beyond the described drawing: where the new images go, in which
// format, what of the originals they keep and what becomes of a file under a new image's
// name. The defaults are the described behaviour: each image replaced in place, in its own
// format, with nothing of its metadata, and a file under another new name left as it is.
struct ConvertOptions {
    std::string outputFolder{}; // new images go under it, by their path below the job's folder
    OutputFormat format = OutputFormat::Same;
    // With another format and no output folder, the original is removed once the new file
    // is in place; otherwise it stays.
    bool replaceOriginal = false;
    bool keepMetadata = false; // EXIF (orientation set to 1), XMP, IPTC, the colour profile
    bool stripGps = false;     // with keepMetadata: all of it but the EXIF GPS block
    bool keepDates = false;    // the new file takes the original's modification time
    bool lossyWebp = false;    // WebP of a PNG source is lossless unless this is set
    ExistingFile existing = ExistingFile::Skip;
    ImageActions actions{};

    bool operator==(const ConvertOptions&) const = default;
};

} // namespace sorvane
