// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/address.h"

#include "download/curl_library.h"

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

} // namespace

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

std::string LinkFileName(std::string_view link) {
    std::string_view name = link.substr(link.rfind('/') + 1);
    if (const size_t image = name.rfind("image="); image != std::string_view::npos)
        name.remove_prefix(image + 6);
    return std::string(name);
}

} // namespace sorvane
