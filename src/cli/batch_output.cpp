#include "cli/batch_output.h"

#include <nlohmann/json.hpp>

namespace sorvane {
namespace {

std::string Printable(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    }
    return out;
}

// Characters on screen, counting each UTF-8 sequence once.
size_t DisplayWidth(std::string_view text) {
    size_t width = 0;
    for (const char c : text)
        width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return width;
}

std::string Padded(const std::string& text, size_t width, Alignment alignment) {
    const size_t fill = width - std::min(width, DisplayWidth(text));
    return alignment == Alignment::Right ? std::string(fill, ' ') + text
                                         : text + std::string(fill, ' ');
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
    std::vector<std::vector<std::string>> lines{{}};
    for (const int column : shown)
        lines[0].push_back(columns[static_cast<size_t>(column)].heading);
    for (const Row& row : rows) {
        lines.emplace_back();
        for (const int column : shown)
            lines.back().push_back(Printable(row.Cell(column)));
    }
    std::vector<size_t> widths(shown.size(), 0);
    for (const auto& line : lines) {
        for (size_t i = 0; i < line.size(); ++i)
            widths[i] = std::max(widths[i], DisplayWidth(line[i]));
    }
    for (const auto& line : lines) {
        std::string text;
        for (size_t i = 0; i < line.size(); ++i) {
            const Alignment alignment = columns[static_cast<size_t>(shown[i])].alignment;
            text += (i == 0 ? "" : "  ") + Padded(line[i], widths[i], alignment);
        }
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        std::fprintf(out, "%s\n", text.c_str());
    }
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
