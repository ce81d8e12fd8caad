// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/address.h"
#include "download/job_address.h"

#include <gtest/gtest.h>

namespace sorvane {
namespace {

TEST(JobAddress, NormalisesTheTypedText) {
    struct Case {
        const char* typed;
        const char* address;
        const char* fileName;
        bool schemeAdded;
    };
    const Case cases[] = {
        {"www.x.org/scans/page<001..120>.jpg", "http://www.x.org/scans/page<001..120>.jpg",
         "page<001..120>.jpg", true},
        {"x.org/www.a/b.jpg", "http://x.org/www.a/b.jpg", "b.jpg", true},
        {"https://www.x.org/b.jpg", "https://www.x.org/b.jpg", "b.jpg", false},
        {"x.org/b.jpg", "x.org/b.jpg", "b.jpg", false},
        {"WWW.x.org/b.jpg", "WWW.x.org/b.jpg", "b.jpg", false},
        {"http:\\\\h\\dir\\a.jpg", "http://h/dir/a.jpg", "a.jpg", false},
        {"http://h/dir/", "http://h/dir/", "", false},
        {"page.html", "page.html", "page.html", false},
    };
    for (const Case& c : cases) {
        const JobAddress job = NormaliseAddress(c.typed);
        EXPECT_EQ(job.addressPattern, c.address) << c.typed;
        EXPECT_EQ(job.fileNamePattern, c.fileName) << c.typed;
        EXPECT_EQ(job.schemeAdded, c.schemeAdded) << c.typed;
    }
    const JobAddress numbered = NormaliseAddress("www.x.org/p<98..101>.jpg");
    EXPECT_EQ(numbered.range.rangeText, "<98..101>");
    EXPECT_EQ(numbered.range.rangeBegin, 98);
    EXPECT_EQ(numbered.range.rangeEnd, 101);
    EXPECT_EQ(numbered.range.padWidth, 2);
}

TEST(Address, OnlyHttpAndHttpsAreRequested) {
    EXPECT_EQ(HttpAddress("http://h/a b.jpg"), "http://h/a%20b.jpg");
    EXPECT_EQ(HttpAddress("HTTPS://h:8080/a.jpg?x=1"), "https://h:8080/a.jpg?x=1");
    for (const char* address : {"ftp://h/a.jpg", "file:///etc/passwd", "h/a.jpg", "/tmp/a.html",
                                "page.html", "", "http://"})
        EXPECT_EQ(HttpAddress(address), std::nullopt) << address;
    EXPECT_EQ(HttpAddress(std::string("http://h/a\0b", 12)), std::nullopt);
}

TEST(Address, ResolvesLinksLikeABrowser) {
    struct Case {
        const char* base;
        const char* link;
        const char* expected; // nullptr: no address
    };
    const Case cases[] = {
        {"http://h/gallery/index.html", "images/a.jpg", "http://h/gallery/images/a.jpg"},
        {"http://h/gallery/index.html", "/img/a.jpg", "http://h/img/a.jpg"},
        {"http://h/gallery/index.html", "../a.jpg", "http://h/a.jpg"},
        {"http://h/gallery/index.html", "?page=2", "http://h/gallery/index.html?page=2"},
        {"http://h/gallery/index.html", "//cdn.h/a.jpg", "http://cdn.h/a.jpg"},
        {"http://h/gallery/index.html", "https://o/b.jpg", "https://o/b.jpg"},
        {"http://h/gallery/index.html", "HTTP://o/b.jpg", "http://o/b.jpg"},
        {"https://h/g/", "x.jpg", "https://h/g/x.jpg"},
        {"http://h/g/", "mailto:me@h.org", nullptr},
        {"http://h/g/", "ftp://h/a.zip", nullptr},
        {"http://h/g/", "javascript:go('a.jpg')", nullptr},
        {"/tmp/page.html", "a.jpg", nullptr},
        {"/tmp/page.html", "http://o/b.jpg", "http://o/b.jpg"},
        {"/tmp/page.html", "https://o/b.jpg", "https://o/b.jpg"},
    };
    for (const Case& c : cases) {
        const auto resolved = ResolveLink(c.base, c.link);
        if (c.expected == nullptr)
            EXPECT_EQ(resolved, std::nullopt) << c.link;
        else
            EXPECT_EQ(resolved, c.expected) << c.link;
    }
}

TEST(Address, LinkFileNames) {
    EXPECT_EQ(LinkFileName("images/a.jpg"), "a.jpg");
    EXPECT_EQ(LinkFileName("show.php?image=pic.jpg"), "pic.jpg");
    EXPECT_EQ(LinkFileName("http://h/x/show.php?image=a&image=b.png"), "b.png");
    EXPECT_EQ(LinkFileName("http://h/dir/"), "");
    EXPECT_EQ(LinkFileName("a.jpg"), "a.jpg");
}

} // namespace
} // namespace sorvane
