// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/batch_output.h"

#include "platform/file_name_pieces.h"
#include "platform/json_text.h"
#include "platform/local_time.h"

#include <cstdio>
#include <ctime>
#include <map>

namespace sorvane {
namespace {

constexpr RowStatus kReportedStatuses[] = {RowStatus::Done, RowStatus::Preview,
                                           RowStatus::Unchanged, RowStatus::Skipped,
                                           RowStatus::Failed};

// Characters on screen, counting each UTF-8 sequence once.
size_t DisplayWidth(std::string_view text) {
    size_t width = 0;
    for (const char c : text)
        width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return width;
}

// Control characters print as "?" so that a name cannot break a line.
void AppendPrintable(std::string& line, std::string_view text) {
    for (const char c : text)
        line += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
}

// Appends text padded to width and aligned.
void AppendCell(std::string& line, std::string_view text, size_t width, Alignment alignment) {
    const size_t fill = width - std::min(width, DisplayWidth(text));
    if (alignment == Alignment::Right)
        line.append(fill, ' ');
    AppendPrintable(line, text);
    if (alignment != Alignment::Right)
        line.append(fill, ' ');
}

// The printed columns: the status word, the visible list columns, the reason.
struct TableColumn {
    std::string heading;
    Alignment alignment;
    int listColumn; // kStatusColumn, kReasonColumn or a column of the list
};
constexpr int kStatusColumn = -1;
constexpr int kReasonColumn = -2;

std::vector<TableColumn> TableColumns(const std::vector<Column>& columns) {
    std::vector<TableColumn> shown{{"Status", Alignment::Left, kStatusColumn}};
    for (size_t column = 0; column < columns.size(); ++column) {
        if (columns[column].width > 0)
            shown.push_back(
                {columns[column].heading, columns[column].alignment, static_cast<int>(column)});
    }
    shown.push_back({"Reason", Alignment::Left, kReasonColumn});
    return shown;
}

std::string_view TableCell(const Row& row, int column) {
    if (column == kStatusColumn)
        return StatusWord(row.status);
    return column == kReasonColumn ? row.Reason() : row.Cell(column);
}

std::string_view AfterLastSlash(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

void AppendField(std::string& line, const char* key, const std::string& value) {
    line += ", \"";
    line += key;
    line += "\": " + value;
}

// The file as it was found, and for Rename the name it was given or is to get. Column 0
// shows the name it was found under; after a rename columns 5 and 6 hold the new one.
void AppendNames(std::string& line, const Row& row, JobMode mode) {
    const std::string_view path = row.Cell(5);
    if (mode != JobMode::Rename) {
        AppendField(line, "path", JsonText(path));
        AppendField(line, "name", JsonText(row.Cell(6)));
        return;
    }
    const std::string_view oldName =
        row.Cell(0).empty() ? row.Cell(6) : AfterLastSlash(row.Cell(0));
    AppendField(line, "path", JsonText(FolderPart(path, row.Cell(6)) + std::string(oldName)));
    AppendField(line, "name", JsonText(oldName));
    AppendField(line, "new_name", JsonText(AfterLastSlash(row.Cell(1))));
}

} // namespace

// The sort keys of the date columns ("2026 12 16 07 28 06", local time) in ISO 8601 with
// the offset. Files of one tree share few times, so each key is converted once.
class IsoTimeCache {
public:
    std::string For(std::string_view sortKey) {
        if (sortKey.empty())
            return "null";
        const auto known = converted_.find(sortKey);
        if (known != converted_.end())
            return known->second;
        if (converted_.size() > 4096)
            converted_.clear();
        return converted_.emplace(std::string(sortKey), Convert(sortKey)).first->second;
    }

private:
    static std::string Convert(std::string_view sortKey) {
        std::tm local{};
        const std::string key(sortKey);
        if (std::sscanf(key.c_str(), "%d %d %d %d %d %d", &local.tm_year, &local.tm_mon,
                        &local.tm_mday, &local.tm_hour, &local.tm_min, &local.tm_sec) != 6)
            return "null";
        local.tm_year -= 1900;
        local.tm_mon -= 1;
        local.tm_isdst = -1;
        const std::time_t seconds = std::mktime(&local);
        const std::string iso = seconds == -1 ? std::string() : IsoLocalTime(seconds);
        return iso.empty() ? "null" : JsonText(iso);
    }

    std::map<std::string, std::string, std::less<>> converted_;
};

namespace {

// The size as the file was listed or saved, and its times; null where the row has no file or
// the file system keeps no such time.
void AppendFileFacts(std::string& line, const Row& row, IsoTimeCache& times) {
    const bool file = !row.Cell(5).empty();
    AppendField(line, "bytes", file ? std::to_string(row.bytes) : "null");
    AppendField(line, "created", file ? times.For(row.Cell(8)) : "null");
    AppendField(line, "modified", file ? times.For(row.Cell(9)) : "null");
}

// Rows printed per visit of the list.
constexpr size_t kPrintSlice = 4096;

void AppendJsonRow(std::string& text, const Row& row, JobMode mode, IsoTimeCache& times) {
    text += "{\"light\": " + std::to_string(static_cast<int>(row.light)) + ", \"cells\": [";
    for (int column = 0; column < kColumnCount; ++column) {
        text += column == 0 ? "" : ", ";
        AppendJsonText(text, row.Cell(column));
    }
    text += "], \"status\": ";
    AppendJsonText(text, StatusWord(row.status));
    text += ", \"reason\": ";
    AppendJsonText(text, row.Reason());
    AppendNames(text, row, mode);
    // A download's row names its address also when no file came of it.
    if (mode == JobMode::Download)
        AppendField(text, "url", JsonText(row.Source()));
    AppendFileFacts(text, row, times);
    text += "}\n";
}

} // namespace

void PrintPaths(std::FILE* out, std::FILE* errors, const std::deque<Row>& rows, char separator) {
    for (const Row& row : rows) {
        const std::string_view path = row.Cell(5);
        if (row.status != RowStatus::Failed) {
            std::fwrite(path.data(), 1, path.size(), out);
            std::fputc(separator, out);
            continue;
        }
        std::string line = "sorvane-batch: ";
        AppendPrintable(line, path);
        line += ": ";
        AppendPrintable(line, row.Reason());
        std::fprintf(errors, "%s\n", line.c_str());
    }
}

void PrintTable(std::FILE* out, const std::vector<Column>& columns, const std::deque<Row>& rows) {
    const std::vector<TableColumn> shown = TableColumns(columns);
    // Two passes over the rows instead of a copy of every cell: a list can be long.
    std::vector<size_t> widths;
    for (const TableColumn& column : shown)
        widths.push_back(DisplayWidth(column.heading));
    for (const Row& row : rows) {
        for (size_t i = 0; i < shown.size(); ++i)
            widths[i] = std::max(widths[i], DisplayWidth(TableCell(row, shown[i].listColumn)));
    }
    std::string line;
    const auto print = [&](auto cell) {
        line.clear();
        for (size_t i = 0; i < shown.size(); ++i) {
            line += i == 0 ? "" : "  ";
            AppendCell(line, cell(i), widths[i], shown[i].alignment);
        }
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), out);
    };
    print([&](size_t i) { return std::string_view(shown[i].heading); });
    for (const Row& row : rows)
        print([&](size_t i) { return TableCell(row, shown[i].listColumn); });
}

JsonRowPrinter::JsonRowPrinter(std::FILE* out, JobMode mode)
    : out_(out), mode_(mode), times_(std::make_unique<IsoTimeCache>()) {}

JsonRowPrinter::~JsonRowPrinter() = default;

void JsonRowPrinter::PrintFinished(const ResultList& list, bool all) {
    std::string text;
    for (;;) {
        // A slice at a time under the list's lock, which the job needs for every row; written
        // outside it.
        text.clear();
        printed_ += list.Read([&](const ResultTable& table) {
            size_t count = 0;
            for (size_t i = printed_; i < table.rows.size() && count < kPrintSlice; ++i, ++count) {
                if (!all && table.rows[i].status == RowStatus::None)
                    break;
                AppendJsonRow(text, table.rows[i], mode_, *times_);
            }
            return count;
        });
        if (text.empty())
            break;
        std::fwrite(text.data(), 1, text.size(), out_);
    }
    std::fflush(out_);
}

void PrintJsonStatus(std::FILE* out, const std::string& status, const StatusCounts& counts) {
    std::string line = "{\"status\": " + JsonText(status) + ", \"counts\": {";
    for (const RowStatus kind : kReportedStatuses) {
        line += kind == kReportedStatuses[0] ? "" : ", ";
        line +=
            JsonText(StatusWord(kind)) + ": " + std::to_string(counts[static_cast<size_t>(kind)]);
    }
    line += "}}\n";
    std::fputs(line.c_str(), out);
}

std::string SummaryLine(const StatusCounts& counts) {
    std::string text;
    for (const RowStatus kind : kReportedStatuses) {
        if (const size_t count = counts[static_cast<size_t>(kind)]; count > 0)
            text += (text.empty() ? "" : ", ") + std::to_string(count) + " " +
                    std::string(StatusWord(kind));
    }
    return "Summary: " + (text.empty() ? std::string("no files") : text);
}

} // namespace sorvane
