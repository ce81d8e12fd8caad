// SPDX-License-Identifier: GPL-3.0-or-later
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
    // Columns 5 and 6 at once: the file's full path and its name.
    void SetPathAndName(std::string_view path, std::string_view name);

    // Why the row ended as it did, in plain words; empty for plain success.
    std::string_view Reason() const;
    void SetReason(std::string_view text);
    // Where the row's file comes from when that is not the file itself: the address a
    // download fetches. Empty for a file that was found.
    std::string_view Source() const;
    void SetSource(std::string_view text);

private:
    std::array<uint16_t, kColumnCount + 1> ends_{};

public:
    StatusLight light = StatusLight::Empty;
    RowStatus status = RowStatus::None;
    // The file's size when it was listed or saved, for scripts; 48 bits keep the row small
    // and hold 256 TB.
    uint64_t bytes : 48 = 0;
    bool selected = false;

private:
    std::string_view Segment(int index) const;
    void SetSegment(int index, std::string_view text);
    // The reason and the source share the last segment, with a NUL byte before the source
    // when there is one: neither holds that byte, and a row keeps its size.
    void SetReasonAndSource(std::string_view reason, std::string_view source);
    // The file name of column 6 when it is only the end of the path in column 5, which then
    // holds it for both.
    std::string_view NameInPath() const;
    void KeepNameApart();

    size_t Size() const { return ends_[kColumnCount]; }

    bool nameInPath_ = false;
    std::unique_ptr<char[]> text_;
};

// A list holds a row per file: it is kept to 40 bytes besides its text.
static_assert(sizeof(void*) != 8 || sizeof(Row) <= 40);

} // namespace sorvane
