// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/chosen_list.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace sorvane {
namespace {

// Reads fd to its end; a pipe gives what it holds only as the writer goes on.
std::optional<std::string> ReadToEnd(int fd) {
    std::string text;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got == 0)
            return text;
        // A signal can interrupt read before it delivers a byte; nothing is lost then, so the read
        // is tried again instead of failing the whole list.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        text.append(buffer, static_cast<size_t>(got));
    }
}

} // namespace

std::vector<std::string> SplitChosenList(std::string_view text, char separator) {
    std::vector<std::string> entries;
    while (!text.empty()) {
        const size_t end = text.find(separator);
        // With no separator left, end is npos and substr takes all the rest, so an unended last
        // entry is kept. "a,,b" split at ',' gives "a" and "b".
        const std::string_view entry = text.substr(0, end);
        if (!entry.empty())
            entries.emplace_back(entry);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    return entries;
}

std::optional<std::vector<std::string>> ReadChosenList(const std::string& path, char separator) {
    const bool standardInput = path == "-";
    const int fd = standardInput ? STDIN_FILENO : open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::optional<std::string> text = ReadToEnd(fd);
    // close may overwrite errno, so the value left by a failed read is saved first and put back
    // for the caller.
    const int error = errno;
    // Standard input was not opened here, so it stays open.
    if (!standardInput)
        close(fd);
    errno = error;
    if (!text)
        return std::nullopt;
    return SplitChosenList(*text, separator);
}

} // namespace sorvane
