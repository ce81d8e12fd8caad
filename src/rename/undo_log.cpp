// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/undo_log.h"

#include "platform/fd_io.h"
#include "platform/json_text.h"
#include "platform/paths.h"

#include <cerrno>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

namespace sorvane {
namespace {

using nlohmann::json;

// Writes and reads the undo journal, which holds one JSON object per line. RecordAhead turns a
// batch of entries into lines, appends them and syncs the file before it reports success, so a
// caller that waits for 0 has its moves recorded before it makes them. ParseUndoLine is the way
// back: it takes only a move within one folder, together with the numbers that identify the file.
// Paths that are not UTF-8 go through hex in both directions.
std::string Hex(std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (const char c : bytes) {
        out += digits[static_cast<unsigned char>(c) >> 4];
        out += digits[static_cast<unsigned char>(c) & 15];
    }
    return out;
}

// Only lower-case digits count, as Hex writes them; -1 marks anything else.
int Nibble(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::optional<std::string> FromHex(std::string_view hex) {
    // An odd length would make the loop read one character past the last pair.
    if (hex.size() % 2 != 0)
        return std::nullopt;
    std::string out;
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = Nibble(hex[i]), low = Nibble(hex[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out += static_cast<char>(high * 16 + low);
    }
    return out;
}

// A path that is not UTF-8 cannot be a JSON string as it is; it is kept exactly as hex
// beside a readable form with replacement characters.
void AppendPath(std::string& line, const char* key, const std::string& path) {
    line += '"';
    line += key;
    line += "\":";
    AppendJsonText(line, path);
    if (IsUtf8(path))
        return;
    line += ",\"";
    line += key;
    line += "_hex\":\"" + Hex(path) + '"';
}

// The hex form wins when present, since the readable one beside it may hold replacement
// characters. Hex that does not decode gives nothing rather than falling back to that inexact
// text.
std::optional<std::string> GetPath(const json& object, const char* key) {
    const std::string hexKey = std::string(key) + "_hex";
    if (object.contains(hexKey) && object[hexKey].is_string())
        return FromHex(object[hexKey].get<std::string>());
    if (object.contains(key) && object[key].is_string())
        return object[key].get<std::string>();
    return std::nullopt;
}

// Compares everything up to the last slash of from. For "/a/b.txt" the target must start with
// "/a/", go on after it and hold no further slash: "/a/c.txt" passes, "/b/c.txt" and "/a/d/c.txt"
// do not.
bool InOneFolder(const std::string& from, const std::string& to) {
    const size_t slash = from.rfind('/');
    return from.starts_with('/') && slash + 1 < from.size() && to.size() > slash + 1 &&
           to.compare(0, slash + 1, from, 0, slash + 1) == 0 &&
           to.find('/', slash + 1) == std::string::npos;
}

int OpenForAppend(const std::string& path) {
    return open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
}

} // namespace

std::unique_ptr<UndoLog> UndoLog::Open(const std::string& path) {
    const int fd = OpenForAppend(path);
    if (fd < 0)
        return nullptr;
    return std::unique_ptr<UndoLog>(new UndoLog(fd, path));
}

// Touches no disk: the file is created by the first RecordAhead that has entries, so a run that
// records nothing leaves no journal behind.
std::unique_ptr<UndoLog> UndoLog::Deferred(const std::string& path) {
    return std::unique_ptr<UndoLog>(new UndoLog(-1, path));
}

UndoLog::~UndoLog() {
    if (fd_ >= 0)
        close(fd_);
}

int UndoLog::RecordAhead(const std::vector<UndoEntry>& entries) {
    if (entries.empty())
        return 0;
    if (fd_ < 0) {
        if (!path_.starts_with('/'))
            return ENOENT; // no folder could be told for it: never one relative to anywhere
        // The result is not looked at here; a folder that could not be made shows up as the error
        // of the open below.
        MakePrivateFolder(path_.substr(0, path_.rfind('/') + 1));
        fd_ = OpenForAppend(path_);
        if (fd_ < 0)
            return errno;
    }
    std::string lines;
    for (const UndoEntry& entry : entries)
        lines += UndoLine(entry) + "\n";
    // A failure must not come back as 0, which callers read as success, so EIO stands in when
    // errno was left unset.
    if (!WriteAll(fd_, lines))
        return errno != 0 ? errno : EIO;
    // EINVAL: a file that cannot be synchronised (a device such as /dev/null) has nothing
    // more to put on a disk.
    return fdatasync(fd_) == 0 || errno == EINVAL ? 0 : errno;
}

// Written by hand rather than through a JSON object: a large rename writes a line per file.
std::string UndoLine(const UndoEntry& entry) {
    std::string line = "{";
    AppendPath(line, "old", entry.from);
    line += ',';
    AppendPath(line, "new", entry.to);
    line += ",\"device\":" + std::to_string(entry.identity.device);
    line += ",\"inode\":" + std::to_string(entry.identity.inode);
    if (const auto& born = entry.identity.born)
        line +=
            ",\"born\":[" + std::to_string(born->first) + "," + std::to_string(born->second) + "]";
    return line + "}";
}

std::optional<UndoEntry> ParseUndoLine(std::string_view line, std::string* refusal) {
    std::string unused;
    std::string& why = refusal != nullptr ? *refusal : unused;
    // Set before any check, so that each early return already carries a reason; it is cleared only
    // once the whole line has been accepted.
    why = kNotAnUndoEntry;
    // With exceptions turned off, text that is not JSON yields a discarded value, which the object
    // test below turns away.
    const json object = json::parse(line, nullptr, false);
    if (!object.is_object() || !object.contains("device") || !object.contains("inode") ||
        !object["device"].is_number_unsigned() || !object["inode"].is_number_unsigned())
        return std::nullopt;
    const auto from = GetPath(object, "old");
    const auto to = GetPath(object, "new");
    if (!from || !to)
        return std::nullopt;
    if (!InOneFolder(*from, *to)) {
        why = std::string(kUndoLeavesTheFolder) + "; " + *to + " keeps its name";
        return std::nullopt;
    }
    UndoEntry entry{
        *from, *to, {object["device"].get<uint64_t>(), object["inode"].get<uint64_t>(), {}}};
    if (object.contains("born")) {
        const json& born = object["born"];
        // A line without this pair is accepted, but a malformed pair rejects the line instead of
        // being dropped, which would leave a weaker identity. The first number may be negative,
        // the second may not.
        if (!born.is_array() || born.size() != 2 || !born[0].is_number_integer() ||
            !born[1].is_number_unsigned())
            return std::nullopt;
        entry.identity.born = {born[0].get<int64_t>(), born[1].get<uint32_t>()};
    }
    why.clear();
    return entry;
}

} // namespace sorvane
