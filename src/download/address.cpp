// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/address.h"

#include "download/curl_library.h"
#include "platform/text.h"

#include <algorithm>
#include <memory>

namespace sorvane {
namespace {

struct UrlDeleter {
    const CurlLibrary* curl;
    void operator()(CURLU* url) const { curl->url_cleanup(url); }
};
using Url = std::unique_ptr<CURLU, UrlDeleter>;

// An empty handle when libcurl is missing: then no text is an address.
Url NewUrl(const CurlLibrary* curl) {
    return curl != nullptr ? Url(curl->url(), UrlDeleter{curl}) : Url(nullptr, UrlDeleter{curl});
}

constexpr unsigned kParseFlags = CURLU_NON_SUPPORT_SCHEME | CURLU_ALLOW_SPACE | CURLU_URLENCODE;

// libcurl takes C strings: text with a NUL byte in it cannot be an address.
bool SetUrl(const Url& url, std::string_view text) {
    if (text.find('\0') != std::string_view::npos)
        return false;
    const CurlLibrary& curl = *url.get_deleter().curl;
    return curl.url_set(url.get(), CURLUPART_URL, std::string(text).c_str(), kParseFlags) ==
           CURLUE_OK;
}

std::optional<std::string> Part(const Url& url, CURLUPart part) {
    const CurlLibrary& curl = *url.get_deleter().curl;
    char* text = nullptr;
    if (curl.url_get(url.get(), part, &text, 0) != CURLUE_OK)
        return std::nullopt;
    std::string value(text);
    curl.free(text);
    return value;
}

std::optional<std::string> HttpUrlOf(const Url& url) {
    const auto scheme = Part(url, CURLUPART_SCHEME);
    if (!scheme || (*scheme != "http" && *scheme != "https"))
        return std::nullopt;
    return Part(url, CURLUPART_URL);
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string_view WithoutFragment(std::string_view address) {
    return address.substr(0, address.find('#'));
}

// The length of "scheme://host" or "//host" at the start of text; 0 when text starts with
// neither. The host ends at the first "/" after it (text holds no "?" or "#" here).
size_t AuthorityLength(std::string_view text) {
    size_t start = 0;
    if (!text.starts_with("//")) {
        const size_t colon = text.find("://");
        if (colon == std::string_view::npos || colon == 0 || !IsAsciiLetter(text[0]))
            return 0;
        for (const char c : text.substr(0, colon)) {
            if (!IsAsciiLetter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.')
                return 0;
        }
        start = colon + 1;
    }
    return std::min(text.find('/', start + 2), text.size());
}

// The path of an address without its query and fragment: the text after the host of a full
// address, the whole text of a relative one.
std::string_view PathOf(std::string_view withoutQuery) {
    return withoutQuery.substr(AuthorityLength(withoutQuery));
}

} // namespace

std::string PercentDecoded(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexDigitValue(text[i + 1]) >= 0 &&
            HexDigitValue(text[i + 2]) >= 0) {
            decoded +=
                static_cast<char>(HexDigitValue(text[i + 1]) * 16 + HexDigitValue(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

std::optional<std::string> HttpAddress(std::string_view address) {
    const Url url = NewUrl(LoadCurlLibrary());
    if (!url || !SetUrl(url, address))
        return std::nullopt;
    return HttpUrlOf(url);
}

std::optional<std::string> ResolveLink(std::string_view base, std::string_view link) {
    const CurlLibrary* curl = LoadCurlLibrary();
    Url url = NewUrl(curl);
    if (!url)
        return std::nullopt;
    if (!SetUrl(url, base))
        url = NewUrl(curl); // no page address to resolve against: only full links count
    if (!url || !SetUrl(url, link))
        return std::nullopt;
    return HttpUrlOf(url);
}

std::string LinkFileName(std::string_view address) {
    const std::string_view location = WithoutFragment(address);
    const size_t question = location.find('?');
    const std::string_view path = PathOf(location.substr(0, question));
    std::string_view name = path.substr(path.rfind('/') + 1);
    if (question != std::string_view::npos) {
        const std::string_view query = location.substr(question + 1);
        if (const size_t image = query.rfind("image="); image != std::string_view::npos) {
            const std::string_view value = query.substr(image + 6);
            name = value.substr(0, value.find('&'));
            name.remove_prefix(name.rfind('/') + 1);
        }
    }
    return PercentDecoded(name);
}

std::string PathAndQueryOf(std::string_view address) {
    const std::string_view location = WithoutFragment(address);
    const size_t question = location.find('?');
    const std::string_view path = PathOf(location.substr(0, question));
    const std::string_view query =
        question == std::string_view::npos ? std::string_view() : location.substr(question);
    return (path.empty() ? "/" : std::string(path)) + std::string(query);
}

} // namespace sorvane
