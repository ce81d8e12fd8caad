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
    struct Case {
        std::string_view address;
        std::string_view name;
    };
    const Case cases[] = {
        {"images/a.jpg", "a.jpg"},
        {"a.jpg", "a.jpg"},
        {"http://h/a/b%20c.jpg?x=1#f", "b c.jpg"},
        // The query and the fragment are no part of the name.
        {"a.jpg?size=large", "a.jpg"},
        {"http://h/get?a=1&f=d.jpg", "get"},
        {"http://h/a.jpg#top", "a.jpg"},
        {"a.jpg#x?y=1", "a.jpg"},
        {"show.php?img=a/b.jpg", "show.php"},
        {"http://h/d/page.php?next=http://o/x/y.jpg", "page.php"},
        // A query's "image=" names the file: its last one, up to the next "&", and of that the
        // part after the last "/".
        {"show.php?image=pic.jpg", "pic.jpg"},
        {"http://h/x/show.php?image=a&image=b.png", "b.png"},
        {"http://h/show.php?image=pic.jpg&size=2", "pic.jpg"},
        {"http://h/show.php?thumbimage=t.jpg", "t.jpg"},
        {"http://h/show.php?image=gallery/pic.jpg", "pic.jpg"},
        {"http://h/show.php?image=my%20pic.jpg#f", "my pic.jpg"},
        {"http://h/show.php?image=", ""},
        {"http://h/myimage=1.jpg", "myimage=1.jpg"}, // "image=" in the path is a name
        // Percent escapes are decoded, in either case; a malformed one and "+" stay.
        {"http://h/%C3%A9t%c3%a9.jpg", "\xC3\xA9t\xC3\xA9.jpg"},
        {"http://h/100%25.jpg", "100%.jpg"},
        {"http://h/100%.jpg", "100%.jpg"},
        {"http://h/a%2.jpg", "a%2.jpg"},
        {"http://h/a%zz.jpg", "a%zz.jpg"},
        {"http://h/a%4", "a%4"},
        {"http://h/a+b.jpg", "a+b.jpg"},
        // A decoded "/" or NUL stays: the caller refuses the name.
        {"http://h/a%2Fb.jpg", "a/b.jpg"},
        {"http://h/a%00b.jpg", std::string_view("a\0b.jpg", 7)},
        {"http://h/..%2F..%2Fetc", "../../etc"},
        // No name: a path ending with "/", or a full address with no path.
        {"http://h/dir/", ""},
        {"http://h/dir/?x=1", ""},
        {"http://h", ""},
        {"https://h?x=a.jpg", ""},
        {"//cdn.h", ""},
        {"//cdn.h/c.jpg", "c.jpg"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinkFileName(c.address), c.name) << c.address;
}

TEST(Address, PathAndQueryOf) {
    struct Case {
        const char* address;
        const char* pathAndQuery;
    };
    const Case cases[] = {
        {"http://h/a/b.jpg?x=1#f", "/a/b.jpg?x=1"},
        {"https://h:8080/a%20b.jpg", "/a%20b.jpg"},
        {"http://h", "/"},
        {"http://h/", "/"},
        {"http://h#f", "/"},
        {"http://h?x=1", "/?x=1"},
        {"http://user@h/p", "/p"},
        {"HTTP://H/A?B=/C", "/A?B=/C"},
        {"http://h/a?next=http://o/b", "/a?next=http://o/b"},
        {"//cdn.h/c.jpg", "/c.jpg"},
        {"/a/b?x", "/a/b?x"},
        {"", "/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PathAndQueryOf(c.address), c.pathAndQuery) << c.address;
}

} // namespace
} // namespace sorvane
