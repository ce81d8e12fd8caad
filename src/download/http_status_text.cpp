// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/http_status_text.h"

#include <algorithm>
#include <iterator>

namespace sorvane {
namespace {

// Turns an HTTP status code into text by looking its number up in a constant table. The lookup is
// a binary search, so the table must stay in ascending order of code: a new entry goes in at its
// numeric place, or codes could be missed.
struct Phrase {
    long code;
    const char* text;
};

// The standard phrases of the codes a failed download can end with, in code order.
constexpr Phrase kPhrases[] = {
    {400, "Bad Request"},
    {401, "Unauthorized"},
    {402, "Payment Required"},
    {403, "Forbidden"},
    {404, "Not Found"},
    {405, "Method Not Allowed"},
    {406, "Not Acceptable"},
    {407, "Proxy Authentication Required"},
    {408, "Request Timeout"},
    {409, "Conflict"},
    {410, "Gone"},
    {411, "Length Required"},
    {412, "Precondition Failed"},
    {413, "Content Too Large"},
    {414, "URI Too Long"},
    {415, "Unsupported Media Type"},
    {416, "Range Not Satisfiable"},
    {417, "Expectation Failed"},
    {421, "Misdirected Request"},
    {422, "Unprocessable Content"},
    {425, "Too Early"},
    {426, "Upgrade Required"},
    {428, "Precondition Required"},
    {429, "Too Many Requests"},
    {431, "Request Header Fields Too Large"},
    {451, "Unavailable For Legal Reasons"},
    {500, "Internal Server Error"},
    {501, "Not Implemented"},
    {502, "Bad Gateway"},
    {503, "Service Unavailable"},
    {504, "Gateway Timeout"},
    {505, "HTTP Version Not Supported"},
    {507, "Insufficient Storage"},
    {508, "Loop Detected"},
    {511, "Network Authentication Required"},
};

} // namespace

std::string HttpStatusText(long code) {
    std::string text = "HTTP " + std::to_string(code);
    // This finds the first entry whose code is not below the one asked for: 404 lands on its own
    // entry, 418 on 421, and 599 on the end of the table.
    const auto found = std::lower_bound(std::begin(kPhrases), std::end(kPhrases), code,
                                        [](const Phrase& p, long c) { return p.code < c; });
    // The end has to be ruled out before the entry is read. The codes are compared because a gap
    // yields the next higher entry: 418 stays "HTTP 418" and does not take the phrase of 421.
    if (found != std::end(kPhrases) && found->code == code)
        text += std::string(" ") + found->text;
    return text;
}

} // namespace sorvane
