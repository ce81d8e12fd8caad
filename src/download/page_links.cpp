// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/address.h"
#include "download/link_scan.h"
#include "platform/text.h"
#include "results/filter_words.h"

#include <array>
#include <cstdio>
#include <memory>

namespace sorvane {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Without filter words: a text that names a file, and not a page.
bool LooksLikeFile(std::string_view text) {
    if (text.size() <= 5)
        return text.find('.') != std::string_view::npos;
    if (text.substr(text.size() - 5).find('.') == std::string_view::npos)
        return false;
    for (const std::string_view page : {".css", ".htm", ".php", ".com", ".html"}) {
        if (text.ends_with(page))
            return false;
    }
    return true;
}

// Reads the file character by character, as a text stream would deliver it.
class PageReader {
public:
    PageReader(std::string_view pageAddress, std::string_view filter)
        : pageAddress_(pageAddress), useDefaultRule_(filter.empty()), filter_(filter) {
        window_.fill(' ');
    }

    // False once the limit is reached: nothing more is read.
    bool Take(char c) {
        if (!inQuote_) {
            window_[windowStart_] = c;
            windowStart_ = (windowStart_ + 1) % window_.size();
        }
        if (c != '"') {
            if (inQuote_ && candidate_)
                text_ += c;
            return true;
        }
        if (!inQuote_) {
            inQuote_ = true;
            // The window does not change inside quotes, so whether the text follows href or
            // src is known now; the text of any other string need not be kept.
            candidate_ = WindowNamesLink();
            text_.clear();
            return true;
        }
        inQuote_ = false;
        if (scan_.links.size() == kMaxLinksPerFile) {
            scan_.overLimit = true;
            return false;
        }
        if (candidate_)
            TakeLink(ReplaceAll(text_, "&amp;", "&"));
        return true;
    }

    LinkScan Result() { return std::move(scan_); }

private:
    bool WindowNamesLink() const {
        std::string window;
        for (size_t i = 0; i < window_.size(); ++i)
            window += window_[(windowStart_ + i) % window_.size()];
        window = ToLowerUtf8(window);
        return window.find("href") != std::string::npos || window.find("src") != std::string::npos;
    }

    void TakeLink(const std::string& text) {
        if (!(useDefaultRule_ ? LooksLikeFile(text) : filter_.Selects(text)))
            return;
        if (auto address = ResolveLink(pageAddress_, text))
            scan_.links.push_back({std::move(*address), LinkFileName(text)});
    }

    std::string_view pageAddress_;
    bool useDefaultRule_;
    NameFilter filter_;
    std::array<char, 10> window_;
    size_t windowStart_ = 0;
    bool inQuote_ = false;
    bool candidate_ = false;
    std::string text_;
    LinkScan scan_;
};

} // namespace

LinkScan ScanPageLinks(const std::string& path, std::string_view pageAddress,
                       std::string_view filter) {
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return {};
    PageReader reader(pageAddress, filter);
    std::array<char, 65536> buffer;
    bool pendingReturn = false; // a carriage return before a line feed is not read
    for (size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), file.get())) > 0;) {
        for (size_t i = 0; i < got; ++i) {
            const char c = buffer[i];
            if (pendingReturn && c != '\n' && !reader.Take('\r'))
                return reader.Result();
            pendingReturn = c == '\r';
            if (!pendingReturn && !reader.Take(c))
                return reader.Result();
        }
    }
    if (pendingReturn)
        reader.Take('\r');
    return reader.Result();
}

} // namespace sorvane
