#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace sorvane {

constexpr int kColumnCount = 10;

// The small icon of a row: its index in the list's image list.
enum class StatusLight : uint8_t { Empty = 0, Green = 1, Yellow = 2, Red = 3 };

// One row of the result list. The ten cells share one buffer: a list of a few hundred
// thousand files then costs one allocation per row instead of ten.
class Row {
public:
    Row() = default;
    static Row FromCells(const std::array<std::string_view, kColumnCount>& cells);

    std::string_view Cell(int column) const;
    void SetCell(int column, std::string_view text);

    StatusLight light = StatusLight::Empty;
    bool selected = false;

private:
    std::string text_;
    std::array<uint32_t, kColumnCount> ends_{};
};

} // namespace sorvane
