// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/address.h"
#include "download/link_scan.h"
#include "platform/text.h"
#include "results/filter_words.h"

#include <array>
#include <cstdio>
#include <memory>
#include <vector>

namespace sorvane {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// A text that ends like the name of a file and not of a page: a "." among its last five
// characters, and none of the endings of pages.
bool EndsLikeFile(std::string_view text) {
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

// Without filter words: a link that names a file, and not a page. Its path counts
// ("a.jpg?size=large"), and so does its path with the query, so that links whose query names
// the file stay taken ("get?a=1&f=d.jpg", "show.php?image=pic.jpg"); the fragment never counts.
bool LooksLikeFile(std::string_view link) {
    link = link.substr(0, link.find('#'));
    return EndsLikeFile(link.substr(0, link.find('?'))) || EndsLikeFile(link);
}

// The URLs of a srcset value ("a.jpg 1x, b.jpg 2x"), read as HTML reads them: a candidate is
// a URL, a run of non-blank characters, then descriptors up to the next comma outside
// parentheses; commas at the end of the URL end the candidate. A comma inside the URL is part
// of it ("a,b.jpg 1x" names a,b.jpg).
std::vector<std::string_view> SrcsetUrls(std::string_view value) {
    std::vector<std::string_view> urls;
    size_t i = 0;
    for (;;) {
        while (i < value.size() && (IsAsciiBlank(value[i]) || value[i] == ','))
            ++i;
        if (i == value.size())
            return urls;
        const size_t start = i;
        while (i < value.size() && !IsAsciiBlank(value[i]))
            ++i;
        std::string_view url = value.substr(start, i - start);
        if (url.ends_with(',')) {
            while (url.ends_with(','))
                url.remove_suffix(1);
        } else {
            for (int depth = 0; i < value.size() && (value[i] != ',' || depth > 0); ++i) {
                if (value[i] == '(')
                    ++depth;
                else if (value[i] == ')' && depth > 0)
                    --depth;
            }
        }
        urls.push_back(url);
    }
}

// Reads the file character by character, as a text stream would deliver it.
class PageReader {
public:
    PageReader(std::string_view pageAddress, const LinkSelector& select)
        : pageAddress_(pageAddress), select_(select) {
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
            // The window does not change inside quotes, so whether the text follows href,
            // src or srcset is known now; the text of any other string need not be kept.
            const std::string window = Window();
            srcset_ = window.find("srcset") != std::string::npos;
            candidate_ = srcset_ || window.find("href") != std::string::npos ||
                         window.find("src") != std::string::npos;
            text_.clear();
            return true;
        }
        inQuote_ = false;
        if (scan_.links.size() == kMaxLinksPerFile) {
            scan_.overLimit = true;
            return false;
        }
        if (!candidate_)
            return true;
        const std::string text = ReplaceAll(text_, "&amp;", "&");
        if (!srcset_) {
            TakeLink(text);
            return true;
        }
        // Each candidate of a srcset is a link of its own, counted as one.
        for (const std::string_view url : SrcsetUrls(text)) {
            if (scan_.links.size() == kMaxLinksPerFile) {
                scan_.overLimit = true;
                return false;
            }
            TakeLink(url);
        }
        return true;
    }

    LinkScan Result() { return std::move(scan_); }

private:
    // The last ten characters read outside quotes, lowercase.
    std::string Window() const {
        std::string window;
        for (size_t i = 0; i < window_.size(); ++i)
            window += window_[(windowStart_ + i) % window_.size()];
        return ToLowerUtf8(window);
    }

    void TakeLink(std::string_view text) {
        if (!select_(text))
            return;
        if (auto address = ResolveLink(pageAddress_, text)) {
            std::string name = LinkFileName(*address);
            scan_.links.push_back({std::move(*address), std::move(name)});
        }
    }

    std::string_view pageAddress_;
    const LinkSelector& select_;
    std::array<char, 10> window_;
    size_t windowStart_ = 0;
    bool inQuote_ = false;
    bool candidate_ = false; // the quoted text follows href, src or srcset
    bool srcset_ = false;    // and is a srcset list
    std::string text_;
    LinkScan scan_;
};

} // namespace

LinkSelector FilterSelector(std::string_view filter) {
    if (filter.empty())
        return LooksLikeFile;
    return [words = std::make_shared<const NameFilter>(filter)](std::string_view text) {
        return words->Selects(text);
    };
}

LinkScan ScanPageLinks(const std::string& path, std::string_view pageAddress,
                       std::string_view filter) {
    return ScanPageLinks(path, pageAddress, FilterSelector(filter));
}

LinkScan ScanPageLinks(const std::string& path, std::string_view pageAddress,
                       const LinkSelector& select) {
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return {};
    PageReader reader(pageAddress, select);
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
