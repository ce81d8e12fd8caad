#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace sorvane {

constexpr int kColumnCount = 10;

// The small icon of a row: its index in the list's image list.
enum class StatusLight : uint8_t { Empty = 0, Green = 1, Yellow = 2, Red = 3 };

// How a row's work ended, for everyone who reports it (the window's tooltip, the batch
// table and JSON, the log, the exit code). None: the job has not decided it yet.
enum class RowStatus : uint8_t { None, Done, Preview, Unchanged, Skipped, Failed };

// One row of the result list. The ten cells and the reason share one buffer: a list of a few
// hundred thousand files then costs one allocation per row instead of eleven, and the row
// itself stays small. A row holds at most kRowTextLimit bytes of text; a longer cell is cut.
class Row {
public:
    static constexpr size_t kRowTextLimit = 65535;

    Row() = default;
    Row(const Row& other);
    Row& operator=(const Row& other);
    Row(Row&&) noexcept = default;
    Row& operator=(Row&&) noexcept = default;
    static Row FromCells(const std::array<std::string_view, kColumnCount>& cells);

    std::string_view Cell(int column) const;
    void SetCell(int column, std::string_view text);

    // Why the row ended as it did, in plain words; empty for plain success.
    std::string_view Reason() const { return Segment(kColumnCount); }
    void SetReason(std::string_view text) { SetSegment(kColumnCount, text); }

    uint64_t bytes = 0; // the file's size when it was listed or saved, for scripts
    StatusLight light = StatusLight::Empty;
    RowStatus status = RowStatus::None;
    bool selected = false;

private:
    std::string_view Segment(int index) const;
    void SetSegment(int index, std::string_view text);

    size_t Size() const { return ends_[kColumnCount]; }

    std::unique_ptr<char[]> text_;
    std::array<uint16_t, kColumnCount + 1> ends_{};
};

} // namespace sorvane
