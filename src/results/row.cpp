#include "results/row.h"

namespace sorvane {

Row Row::FromCells(const std::array<std::string_view, kColumnCount>& cells) {
    Row row;
    size_t total = 0;
    for (const auto cell : cells)
        total += cell.size();
    row.text_.reserve(total);
    for (int column = 0; column < kColumnCount; ++column) {
        row.text_.append(cells[column]);
        row.ends_[column] = static_cast<uint32_t>(row.text_.size());
    }
    row.ends_[kColumnCount] = static_cast<uint32_t>(row.text_.size());
    return row;
}

std::string_view Row::Cell(int column) const {
    if (column < 0 || column >= kColumnCount)
        return {};
    return Segment(column);
}

void Row::SetCell(int column, std::string_view text) {
    if (column >= 0 && column < kColumnCount)
        SetSegment(column, text);
}

std::string_view Row::Segment(int index) const {
    const uint32_t begin = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(text_).substr(begin, ends_[index] - begin);
}

void Row::SetSegment(int index, std::string_view text) {
    const auto* data = text_.data();
    if (text.data() >= data && text.data() < data + text_.size()) {
        SetSegment(index, std::string(text)); // the text is one of our own segments
        return;
    }
    const uint32_t begin = index == 0 ? 0 : ends_[index - 1];
    const uint32_t oldLength = ends_[index] - begin;
    text_.replace(begin, oldLength, text);
    const auto delta = static_cast<int64_t>(text.size()) - oldLength;
    for (int later = index; later <= kColumnCount; ++later)
        ends_[later] = static_cast<uint32_t>(ends_[later] + delta);
}

} // namespace sorvane
