// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/file_digest.h"

#include "platform/library_functions.h"
#include "platform/read_only_file.h"

#include <memory>
#include <mutex>
#include <openssl/evp.h>
#include <unistd.h>
#include <vector>

namespace sorvane {
namespace {

// The libcrypto functions of a digest, opened at the first check: only a download with a
// checksum needs them.
struct CryptoLibrary {
    decltype(&::EVP_MD_CTX_new) newContext;
    decltype(&::EVP_MD_CTX_free) freeContext;
    decltype(&::EVP_sha256) sha256;
    decltype(&::EVP_DigestInit_ex) init;
    decltype(&::EVP_DigestUpdate) update;
    decltype(&::EVP_DigestFinal_ex) final;
};

// Opens the library once for the process, even when several threads ask together. A failure is
// remembered as well: later calls return null without trying again. The handle is not closed after
// success, since the stored function pointers need the library to stay loaded.
const CryptoLibrary* LoadCryptoLibrary() {
    static std::once_flag once;
    static CryptoLibrary library{};
    static const CryptoLibrary* usable = nullptr;
    std::call_once(once, [] {
        void* handle = dlopen("libcrypto.so.3", RTLD_NOW | RTLD_LOCAL);
        // usable is set only after every function was found, so callers never see a partly filled
        // table.
        if (handle != nullptr && Resolve(handle, "EVP_MD_CTX_new", library.newContext) &&
            Resolve(handle, "EVP_MD_CTX_free", library.freeContext) &&
            Resolve(handle, "EVP_sha256", library.sha256) &&
            Resolve(handle, "EVP_DigestInit_ex", library.init) &&
            Resolve(handle, "EVP_DigestUpdate", library.update) &&
            Resolve(handle, "EVP_DigestFinal_ex", library.final))
            usable = &library;
    });
    return usable;
}

} // namespace

std::optional<std::string> FileSha256(const std::string& path) {
    const CryptoLibrary* crypto = LoadCryptoLibrary();
    if (crypto == nullptr)
        return std::nullopt;
    const auto file = ReadOnlyFile::Open(path);
    const auto release = [crypto](EVP_MD_CTX* context) { crypto->freeContext(context); };
    // The context is freed on every return path through the library's own function; unique_ptr
    // does not call release for a null context.
    const std::unique_ptr<EVP_MD_CTX, decltype(release)> context(crypto->newContext(), release);
    if (!file || !context || crypto->init(context.get(), crypto->sha256(), nullptr) != 1)
        return std::nullopt;
    std::vector<unsigned char> buffer(256 * 1024);
    for (;;) {
        // A read may return less than the buffer holds, so only count bytes are hashed. 0 marks
        // the end of the file, and an error gives up rather than return the digest of a part.
        const ssize_t count = read(file->Descriptor(), buffer.data(), buffer.size());
        if (count < 0)
            return std::nullopt;
        if (count == 0)
            break;
        crypto->update(context.get(), buffer.data(), static_cast<size_t>(count));
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (crypto->final(context.get(), digest, &length) != 1)
        return std::nullopt;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    // Each byte gives two digits, the high half first: 0xA7 becomes "a7" and 0x05 becomes "05", so
    // the 32 bytes of a SHA-256 make 64 characters. The digits are lowercase because
    // FileDownload::Place compares the text with the expected digest as it stands.
    for (unsigned int i = 0; i < length; ++i) {
        text += kHex[digest[i] >> 4];
        text += kHex[digest[i] & 15];
    }
    return text;
}

} // namespace sorvane
