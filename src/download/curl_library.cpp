// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/curl_library.h"

#include "platform/library_functions.h"

#include <dlfcn.h>
#include <mutex>

namespace sorvane {
namespace {

// CURLOPT_PROTOCOLS_STR, which keeps transfers and redirects to http and https, came with
// 7.85.0; an older libcurl would ignore it.
constexpr unsigned kOldestVersion = 0x075500;

// The outcome of the one attempt to load: either usable is set or problem says why not. usable
// points into library of the same object, so a copy would point at the original.
struct Loaded {
    CurlLibrary library{};
    const CurlLibrary* usable = nullptr;
    std::string problem;
};

// Stops at the first function that is not found and leaves the later pointers unset, so curl may
// be called through only after true. A function added to CurlLibrary needs its line here as well.
bool ResolveAll(void* handle, CurlLibrary& curl) {
    return Resolve(handle, "curl_global_init", curl.global_init) &&
           Resolve(handle, "curl_version_info", curl.version_info) &&
           Resolve(handle, "curl_easy_init", curl.easy_init) &&
           Resolve(handle, "curl_easy_setopt", curl.easy_setopt) &&
           Resolve(handle, "curl_easy_getinfo", curl.easy_getinfo) &&
           Resolve(handle, "curl_easy_cleanup", curl.easy_cleanup) &&
           Resolve(handle, "curl_easy_strerror", curl.easy_strerror) &&
           Resolve(handle, "curl_easy_pause", curl.easy_pause) &&
           Resolve(handle, "curl_multi_init", curl.multi_init) &&
           Resolve(handle, "curl_multi_add_handle", curl.multi_add_handle) &&
           Resolve(handle, "curl_multi_remove_handle", curl.multi_remove_handle) &&
           Resolve(handle, "curl_multi_perform", curl.multi_perform) &&
           Resolve(handle, "curl_multi_poll", curl.multi_poll) &&
           Resolve(handle, "curl_multi_info_read", curl.multi_info_read) &&
           Resolve(handle, "curl_multi_cleanup", curl.multi_cleanup) &&
           Resolve(handle, "curl_multi_setopt", curl.multi_setopt) &&
           Resolve(handle, "curl_slist_append", curl.slist_append) &&
           Resolve(handle, "curl_slist_free_all", curl.slist_free_all) &&
           Resolve(handle, "curl_url", curl.url) && Resolve(handle, "curl_url_set", curl.url_set) &&
           Resolve(handle, "curl_url_get", curl.url_get) &&
           Resolve(handle, "curl_url_cleanup", curl.url_cleanup) &&
           Resolve(handle, "curl_free", curl.free);
}

// why continues the sentence after the file's name, so it begins with a verb: "is older than
// 7.85.0".
std::string Unusable(const std::string& why) {
    return std::string("The HTTP library ") + kCurlLibraryFile + " " + why + "; Download needs it";
}

void Open(Loaded& loaded) {
    // RTLD_NOW makes a library with unresolved symbols fail here, not at some later call;
    // RTLD_LOCAL keeps its symbols out of the lookup for other libraries.
    void* handle = dlopen(kCurlLibraryFile, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        // dlerror clears its message as it returns it, so it is called once and the result kept.
        const char* error = dlerror();
        loaded.problem = Unusable("could not be loaded (" +
                                  std::string(error != nullptr ? error : "not found") + ")");
        return;
    }
    CurlLibrary& curl = loaded.library;
    if (!ResolveAll(handle, curl)) {
        loaded.problem = Unusable("lacks a function that Sorvane calls");
        return;
    }
    const curl_version_info_data* version = curl.version_info(CURLVERSION_NOW);
    // version_num holds one byte each for major, minor and patch: 7.84.0 is 0x075400 and is
    // refused, 7.85.0 is 0x075500 and passes.
    if (version == nullptr || version->version_num < kOldestVersion) {
        loaded.problem = Unusable("is older than 7.85.0");
        return;
    }
    if (curl.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        loaded.problem = Unusable("could not be initialised");
        return;
    }
    // Set last, so that a return at a failed step leaves usable null.
    loaded.usable = &curl;
}

} // namespace

// The first call does the loading, and calls from other threads meanwhile wait for it. A failure
// is remembered like a success: later calls give the same null and the same problem without
// another try. After success problem is set to empty.
const CurlLibrary* LoadCurlLibrary(std::string* problem) {
    static std::once_flag once;
    static Loaded loaded;
    std::call_once(once, [] { Open(loaded); });
    if (problem != nullptr)
        *problem = loaded.problem;
    return loaded.usable;
}

} // namespace sorvane
