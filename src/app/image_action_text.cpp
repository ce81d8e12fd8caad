// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/image_action_text.h"

#include <algorithm>
#include <charconv>

namespace sorvane {
namespace {

// Turns the short texts for crops and colours into numbers and refuses a text that does not fit
// its form completely. The parsers cut the text at its separators and give the pieces to small
// number readers, which must use up the whole piece; one bad piece leaves the whole result empty.
// TakeCrop tries a ratio first and then a box, and changes the actions only once a text is
// accepted.
std::optional<int> WholeNumber(std::string_view text, int largest) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > largest)
        return std::nullopt;
    return value;
}

// A number that must be the whole of text: from 0 (or 1) up to largest.
std::optional<int> Coordinate(std::string_view text, int largest) {
    // WholeNumber refuses values below 1, so a plain "0" is let through here; "00" still fails.
    if (text == "0")
        return 0;
    return WholeNumber(text, largest);
}

std::optional<uint8_t> HexByte(std::string_view text) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    // Two hex digits give at most 255, so the cast loses nothing. A longer piece such as "1ff"
    // would be cut to ff, so callers must pass two characters.
    return static_cast<uint8_t>(value);
}

} // namespace

std::optional<std::array<int, 2>> ParseAspect(std::string_view text) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    const auto width = WholeNumber(text.substr(0, colon), 10000);
    // A second colon stays in this piece, so "3:2:1" fails on "2:1".
    const auto height = WholeNumber(text.substr(colon + 1), 10000);
    if (!width || !height)
        return std::nullopt;
    return std::array<int, 2>{*width, *height};
}

std::optional<CropBox> ParseCropBox(std::string_view text) {
    constexpr int kLargest = 10000000;
    const size_t times = text.find('x');
    const size_t plus = text.find('+');
    if (times == std::string_view::npos || plus == std::string_view::npos || plus < times)
        return std::nullopt;
    const size_t secondPlus = text.find('+', plus + 1);
    if (secondPlus == std::string_view::npos)
        return std::nullopt;
    // In "200x100+10+20" the separators stand at 3, 7 and 10. The height is then 7 - 3 - 1 = 3
    // characters from offset 4, and x is 10 - 7 - 1 = 2 characters from offset 8.
    const auto width = WholeNumber(text.substr(0, times), kLargest);
    const auto height = WholeNumber(text.substr(times + 1, plus - times - 1), kLargest);
    const auto x = Coordinate(text.substr(plus + 1, secondPlus - plus - 1), kLargest);
    const auto y = Coordinate(text.substr(secondPlus + 1), kLargest);
    if (!width || !height || !x || !y)
        return std::nullopt;
    // The text gives the size first, but CropBox takes the position first.
    return CropBox{*x, *y, *width, *height};
}

bool TakeCrop(std::string_view text, ImageActions& actions) {
    if (text.empty()) {
        actions.cropWidth = actions.cropHeight = 0;
        actions.cropBox = {};
        return true;
    }
    if (const auto aspect = ParseAspect(text)) {
        actions.cropWidth = (*aspect)[0];
        actions.cropHeight = (*aspect)[1];
        // The other form is cleared, since CropText looks at the box first and an old box would
        // hide the new ratio.
        actions.cropBox = {};
        return true;
    }
    if (const auto box = ParseCropBox(text)) {
        actions.cropWidth = actions.cropHeight = 0;
        actions.cropBox = *box;
        return true;
    }
    return false;
}

std::optional<std::array<uint8_t, 3>> ParseColour(std::string_view text) {
    struct Named {
        std::string_view name;
        std::array<uint8_t, 3> colour;
    };
    static constexpr Named kNames[] = {
        {"white", {255, 255, 255}}, {"black", {0, 0, 0}}, {"grey", {128, 128, 128}},
        {"gray", {128, 128, 128}},  {"red", {255, 0, 0}}, {"green", {0, 128, 0}},
        {"blue", {0, 0, 255}},
    };
    for (const Named& named : kNames) {
        if (text == named.name)
            return named.colour;
    }
    // The "#" is optional, but six digits are not: "#fff" is refused. Names match in lower case
    // only, so "White" ends here and fails on its length.
    if (text.starts_with('#'))
        text.remove_prefix(1);
    if (text.size() != 6)
        return std::nullopt;
    std::array<uint8_t, 3> colour{};
    for (size_t index = 0; index < 3; ++index) {
        // The pairs start at 0, 2 and 4: "ff8000" gives 255, 128 and 0.
        const auto byte = HexByte(text.substr(index * 2, 2));
        if (!byte)
            return std::nullopt;
        colour[index] = *byte;
    }
    return colour;
}

} // namespace sorvane
