// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/image_action_text.h"

#include <algorithm>
#include <charconv>

namespace sorvane {
namespace {

std::optional<int> WholeNumber(std::string_view text, int largest) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > largest)
        return std::nullopt;
    return value;
}

std::optional<uint8_t> HexByte(std::string_view text) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return static_cast<uint8_t>(value);
}

} // namespace

std::optional<std::array<int, 2>> ParseAspect(std::string_view text) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    const auto width = WholeNumber(text.substr(0, colon), 10000);
    const auto height = WholeNumber(text.substr(colon + 1), 10000);
    if (!width || !height)
        return std::nullopt;
    return std::array<int, 2>{*width, *height};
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
    if (text.starts_with('#'))
        text.remove_prefix(1);
    if (text.size() != 6)
        return std::nullopt;
    std::array<uint8_t, 3> colour{};
    for (size_t index = 0; index < 3; ++index) {
        const auto byte = HexByte(text.substr(index * 2, 2));
        if (!byte)
            return std::nullopt;
        colour[index] = *byte;
    }
    return colour;
}

} // namespace sorvane
