// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/checksum_source.h"

#include "platform/error_text.h"
#include "platform/fd_io.h"
#include "platform/read_only_file.h"

#include <cerrno>

namespace sorvane {
namespace {

// A list for a few hundred thousand files; anything longer is no checksum list.
constexpr size_t kLongestList = 64 * 1024 * 1024;

// Drives the session itself and returns when this one transfer has finished, so the caller waits
// here.
std::optional<std::string> Fetched(const std::string& address, HttpSession& session,
                                   std::string& problem) {
    std::string text;
    FetchSink sink{[](const ResponseHead&) { return true; },
                   [&text](std::string_view bytes) {
                       // Returning false refuses the bytes, so text does not grow past the limit
                       // however much the server sends.
                       if (text.size() + bytes.size() > kLongestList)
                           return false;
                       text.append(bytes);
                       return true;
                   }};
    const HttpSession::TransferId id = session.Start({address}, std::move(sink));
    for (;;) {
        for (const HttpSession::Finished& finished : session.Step(std::chrono::milliseconds(50))) {
            // Step may also report other transfers of the session. They are passed over and their
            // results are not kept, so a caller that needs them must not have them running here.
            if (finished.id != id)
                continue;
            if (finished.result.outcome == FetchOutcome::Complete)
                return text;
            // An empty reason is taken to mean that the sink above refused the bytes.
            problem = "Cannot fetch the checksum list " + address + ": " +
                      (finished.result.reason.empty() ? "it is too long" : finished.result.reason);
            return std::nullopt;
        }
    }
}

std::optional<std::string> Read(const std::string& path, std::string& problem) {
    std::optional<std::string> text;
    if (const auto file = ReadOnlyFile::Open(path))
        text = ReadAll(file->Descriptor(), kLongestList);
    // An empty file still gives a text; this is for one that could not be opened or read.
    if (!text)
        problem = "Cannot read the checksum list " + path + ": " + ErrorText(errno);
    return text;
}

} // namespace

std::optional<ChecksumList> LoadChecksumList(const std::string& source, HttpSession& session,
                                             std::string& problem) {
    // Either branch has filled problem when it returns nothing, so the test below just passes the
    // failure on.
    const std::optional<std::string> text = source.find("://") != std::string::npos
                                                ? Fetched(source, session, problem)
                                                : Read(source, problem);
    if (!text)
        return std::nullopt;
    std::string wrong;
    auto list = ParseChecksumList(*text, wrong);
    // The parser names just the line; the source is put in front of it here.
    if (!list)
        problem = "The checksum list " + source + " cannot be read: " + wrong;
    return list;
}

} // namespace sorvane
