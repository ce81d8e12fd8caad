// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/cell_text.h"

#include "platform/local_time.h"

namespace sorvane {

int64_t KbNumber(uint64_t bytes) {
    return static_cast<int64_t>(bytes / 1024) + 1;
}

std::string GroupThousands(std::string text) {
    size_t position = text.size() % 3;
    if (position == 0)
        position = 3;
    while (position < text.size()) {
        text.insert(position, 1, ',');
        position += 4;
    }
    return text;
}

std::string DateCellText(std::optional<int64_t> time, const char* pattern) {
    std::tm local{};
    if (!time || !ToLocalTime(*time, local))
        return {};
    return FormatTimeC(local, pattern);
}

std::string DisplayPath(std::string_view path, std::string_view folder, bool includeSubfolders) {
    // Only the leading folder is replaced: without a drive letter, the folder text can also
    // stand inside a path ("/a/" in "/a/b/a/c.jpg"), and that part must stay as it is.
    if (folder.empty() || !path.starts_with(folder))
        return std::string(path);
    return (includeSubfolders ? "../" : "") + std::string(path.substr(folder.size()));
}

} // namespace sorvane
