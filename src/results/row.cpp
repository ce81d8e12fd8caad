// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/row.h"

#include <algorithm>
#include <cstring>

namespace sorvane {
namespace {

constexpr int kPathColumn = 5;
constexpr int kNameColumn = 6;

// memcpy that also takes the null pointers of empty texts.
void CopyBytes(char* to, const char* from, size_t count) {
    if (count > 0)
        std::memcpy(to, from, count);
}

// Whether name is what follows the last "/" of path.
bool EndsPath(std::string_view path, std::string_view name) {
    return !name.empty() && path.size() > name.size() && path.ends_with(name) &&
           path[path.size() - name.size() - 1] == '/';
}

} // namespace

Row::Row(const Row& other)
    : ends_(other.ends_), light(other.light), status(other.status), bytes(other.bytes),
      selected(other.selected), nameInPath_(other.nameInPath_) {
    if (other.Size() > 0) {
        text_ = std::make_unique_for_overwrite<char[]>(other.Size());
        CopyBytes(text_.get(), other.text_.get(), other.Size());
    }
}

Row& Row::operator=(const Row& other) {
    if (this != &other)
        *this = Row(other);
    return *this;
}

Row Row::FromCells(const std::array<std::string_view, kColumnCount>& cells) {
    Row row;
    // A file's name is most often the end of its path: kept once.
    row.nameInPath_ = EndsPath(cells[kPathColumn], cells[kNameColumn]);
    size_t total = 0;
    for (int column = 0; column < kColumnCount; ++column)
        total += column == kNameColumn && row.nameInPath_ ? 0 : cells[column].size();
    total = std::min(total, kRowTextLimit);
    if (total > 0)
        row.text_ = std::make_unique_for_overwrite<char[]>(total);
    size_t at = 0;
    for (int column = 0; column < kColumnCount; ++column) {
        const std::string_view cell =
            column == kNameColumn && row.nameInPath_ ? std::string_view() : cells[column];
        const size_t length = std::min(cell.size(), total - at);
        CopyBytes(row.text_.get() + at, cell.data(), length);
        at += length;
        row.ends_[column] = static_cast<uint16_t>(at);
    }
    row.ends_[kColumnCount] = static_cast<uint16_t>(at);
    // A path cut at the limit no longer ends with the name.
    if (row.nameInPath_ && !EndsPath(row.Segment(kPathColumn), cells[kNameColumn]))
        row.nameInPath_ = false;
    return row;
}

std::string_view Row::Cell(int column) const {
    if (column < 0 || column >= kColumnCount)
        return {};
    if (column == kNameColumn && nameInPath_)
        return NameInPath();
    return Segment(column);
}

void Row::SetCell(int column, std::string_view text) {
    if (column < 0 || column >= kColumnCount)
        return;
    if (column == kPathColumn || column == kNameColumn)
        KeepNameApart();
    SetSegment(column, text);
}

void Row::SetPathAndName(std::string_view path, std::string_view name) {
    if (!EndsPath(path, name)) {
        SetCell(kPathColumn, path);
        SetCell(kNameColumn, name);
        return;
    }
    SetSegment(kNameColumn, {});
    nameInPath_ = true;
    SetSegment(kPathColumn, path);
    // A path cut at the limit no longer ends with the name: it is kept apart after all.
    if (!EndsPath(Segment(kPathColumn), name)) {
        nameInPath_ = false;
        SetSegment(kNameColumn, name);
    }
}

std::string_view Row::Reason() const {
    const std::string_view last = Segment(kColumnCount);
    return last.substr(0, last.find('\0'));
}

void Row::SetReason(std::string_view text) {
    SetReasonAndSource(text, Source());
}

std::string_view Row::Source() const {
    const std::string_view last = Segment(kColumnCount);
    const size_t parting = last.find('\0');
    return parting == std::string_view::npos ? std::string_view() : last.substr(parting + 1);
}

void Row::SetSource(std::string_view text) {
    SetReasonAndSource(Reason(), text);
}

void Row::SetReasonAndSource(std::string_view reason, std::string_view source) {
    // Copied first: both may be views of the segment that is replaced.
    std::string last(reason.substr(0, reason.find('\0')));
    if (!source.empty())
        last.append(1, '\0').append(source.substr(0, source.find('\0')));
    SetSegment(kColumnCount, last);
}

std::string_view Row::NameInPath() const {
    const std::string_view path = Segment(kPathColumn);
    return path.substr(path.rfind('/') + 1);
}

void Row::KeepNameApart() {
    if (!nameInPath_)
        return;
    const std::string name(NameInPath());
    nameInPath_ = false;
    SetSegment(kNameColumn, name);
}

std::string_view Row::Segment(int index) const {
    const size_t begin = index == 0 ? 0 : ends_[index - 1];
    return {text_.get() + begin, ends_[index] - begin};
}

void Row::SetSegment(int index, std::string_view text) {
    const size_t begin = index == 0 ? 0 : ends_[index - 1];
    const size_t oldLength = ends_[index] - begin;
    const size_t length = std::min(text.size(), kRowTextLimit - (Size() - oldLength));
    if (length == oldLength) {
        // In place: memmove, as the text may be one of this row's own segments.
        if (length > 0)
            std::memmove(text_.get() + begin, text.data(), length);
        return;
    }
    const size_t size = Size() - oldLength + length;
    // A new buffer for another length, also when the text is one of this row's own segments.
    auto replaced = std::make_unique_for_overwrite<char[]>(std::max<size_t>(size, 1));
    CopyBytes(replaced.get(), text_.get(), begin);
    CopyBytes(replaced.get() + begin, text.data(), length);
    CopyBytes(replaced.get() + begin + length, text_.get() + begin + oldLength,
              Size() - begin - oldLength);
    text_ = std::move(replaced);
    for (int later = index; later <= kColumnCount; ++later)
        ends_[later] = static_cast<uint16_t>(ends_[later] - oldLength + length);
}

} // namespace sorvane
