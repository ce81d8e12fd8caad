#include "download/address.h"

#include <curl/curl.h>
#include <memory>

namespace sorvane {
namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using Url = std::unique_ptr<CURLU, UrlDeleter>;

constexpr unsigned kParseFlags = CURLU_NON_SUPPORT_SCHEME | CURLU_ALLOW_SPACE | CURLU_URLENCODE;

// libcurl takes C strings: text with a NUL byte in it cannot be an address.
bool SetUrl(CURLU* url, std::string_view text) {
    if (text.find('\0') != std::string_view::npos)
        return false;
    return curl_url_set(url, CURLUPART_URL, std::string(text).c_str(), kParseFlags) == CURLUE_OK;
}

std::optional<std::string> Part(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK)
        return std::nullopt;
    std::string value(text);
    curl_free(text);
    return value;
}

std::optional<std::string> HttpUrlOf(CURLU* url) {
    const auto scheme = Part(url, CURLUPART_SCHEME);
    if (!scheme || (*scheme != "http" && *scheme != "https"))
        return std::nullopt;
    return Part(url, CURLUPART_URL);
}

} // namespace

std::optional<std::string> HttpAddress(std::string_view address) {
    const Url url(curl_url());
    if (!url || !SetUrl(url.get(), address))
        return std::nullopt;
    return HttpUrlOf(url.get());
}

std::optional<std::string> ResolveLink(std::string_view base, std::string_view link) {
    Url url(curl_url());
    if (!url)
        return std::nullopt;
    if (!SetUrl(url.get(), base))
        url.reset(curl_url()); // no page address to resolve against: only full links count
    if (!url || !SetUrl(url.get(), link))
        return std::nullopt;
    return HttpUrlOf(url.get());
}

std::string LinkFileName(std::string_view link) {
    std::string_view name = link.substr(link.rfind('/') + 1);
    if (const size_t image = name.rfind("image="); image != std::string_view::npos)
        name.remove_prefix(image + 6);
    return std::string(name);
}

} // namespace sorvane
