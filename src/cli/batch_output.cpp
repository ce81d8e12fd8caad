#include "cli/batch_output.h"

#include <nlohmann/json.hpp>

namespace sorvane {
namespace {

// Characters on screen, counting each UTF-8 sequence once.
size_t DisplayWidth(std::string_view text) {
    size_t width = 0;
    for (const char c : text)
        width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return width;
}

// Appends text padded to width and aligned; control characters print as "?" so that a name
// cannot break the table.
void AppendCell(std::string& line, std::string_view text, size_t width, Alignment alignment) {
    const size_t fill = width - std::min(width, DisplayWidth(text));
    if (alignment == Alignment::Right)
        line.append(fill, ' ');
    for (const char c : text)
        line += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
    if (alignment != Alignment::Right)
        line.append(fill, ' ');
}

std::string JsonText(std::string_view text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

void PrintTable(std::FILE* out, const std::vector<Column>& columns, const std::deque<Row>& rows) {
    std::vector<int> shown;
    for (size_t column = 0; column < columns.size(); ++column) {
        if (columns[column].width > 0)
            shown.push_back(static_cast<int>(column));
    }
    // Two passes over the rows instead of a copy of every cell: a list can be long.
    std::vector<size_t> widths;
    for (const int column : shown)
        widths.push_back(DisplayWidth(columns[static_cast<size_t>(column)].heading));
    for (const Row& row : rows) {
        for (size_t i = 0; i < shown.size(); ++i)
            widths[i] = std::max(widths[i], DisplayWidth(row.Cell(shown[i])));
    }
    std::string line;
    const auto print = [&](auto cell) {
        line.clear();
        for (size_t i = 0; i < shown.size(); ++i) {
            const Alignment alignment = columns[static_cast<size_t>(shown[i])].alignment;
            line += i == 0 ? "" : "  ";
            AppendCell(line, cell(shown[i]), widths[i], alignment);
        }
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), out);
    };
    print(
        [&](int column) { return std::string_view(columns[static_cast<size_t>(column)].heading); });
    for (const Row& row : rows)
        print([&](int column) { return row.Cell(column); });
}

void PrintJsonRows(std::FILE* out, const std::deque<Row>& rows) {
    std::string line;
    for (const Row& row : rows) {
        line = "{\"light\": " + std::to_string(static_cast<int>(row.light)) + ", \"cells\": [";
        for (int column = 0; column < kColumnCount; ++column) {
            line += column == 0 ? "" : ", ";
            line += JsonText(row.Cell(column));
        }
        line += "]}\n";
        std::fwrite(line.data(), 1, line.size(), out);
    }
}

void PrintJsonStatus(std::FILE* out, const std::string& status) {
    std::fprintf(out, "{\"status\": %s}\n", JsonText(status).c_str());
}

} // namespace sorvane
