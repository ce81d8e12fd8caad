// SPDX-License-Identifier: GPL-3.0-or-later
// Undo journals, which anyone who can write the state folder may have crafted.
#include "fuzz_support.h"
#include "rename/undo_log.h"
#include "rename/undo_run.h"

#include <algorithm>

using namespace sorvane;

namespace {

// A rename never leaves its folder: an accepted entry names two absolute paths in one folder.
bool InOneFolder(const UndoEntry& entry) {
    const size_t slash = entry.from.rfind('/');
    // Text without any slash fails starts_with first, so slash + 1 is worked out only from a slash
    // that was found. The second test refuses a path that ends in its slash, such as "/a/".
    if (!entry.from.starts_with('/') || slash + 1 == entry.from.size())
        return false;
    const std::string_view folder = std::string_view(entry.from).substr(0, slash + 1);
    // The folder keeps its closing slash. For from "/a/b" the folder is "/a/": "/a/c" passes,
    // "/ab" lacks the prefix, "/a/" has no name after it, and "/a/d/e" has a further slash at
    // offset 4.
    return entry.to.starts_with(folder) && entry.to.size() > folder.size() &&
           entry.to.find('/', folder.size()) == std::string::npos;
}

void KeepsItsPromises(const UndoEntry& entry) {
    FUZZ_PROMISE(InOneFolder(entry));
    const std::string line = UndoLine(entry);
    // The journal is read line by line, so a newline left in the text would split one entry in
    // two.
    FUZZ_PROMISE(line.find('\n') == std::string::npos);
    const auto again = ParseUndoLine(line);
    FUZZ_PROMISE(again && again->from == entry.from && again->to == entry.to &&
                 again->identity == entry.identity);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    if (const auto entry = ParseUndoLine(text))
        KeepsItsPromises(*entry);
    const fuzz::MemoryFile file(text);
    const UndoLogContents log = ReadUndoLog(file.Path());
    FUZZ_PROMISE(log.problem.empty());
    // The last line may lack its newline: "a\nb" has one newline and two lines. Text that ends in
    // a newline gets one line too many, which an upper bound can bear.
    const size_t lines = std::count(text.begin(), text.end(), '\n') + 1;
    FUZZ_PROMISE(log.entries.size() + log.refusedCount <= lines);
    // refusedCount goes on counting past kRefusedLinesKept, while the list of refused lines stops
    // there.
    FUZZ_PROMISE(log.refusedLines.size() == std::min(log.refusedCount, kRefusedLinesKept));
    for (const RefusedUndoLine& line : log.refusedLines)
        FUZZ_PROMISE(line.number >= 1 && line.number <= lines && !line.reason.empty());
    for (const UndoEntry& entry : log.entries)
        KeepsItsPromises(entry);
    return 0;
}
