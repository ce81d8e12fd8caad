// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/link_scan.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

namespace sorvane {
namespace {

using testing::TempTree;
using testing::WriteFile;

// Relative links resolve against this address: "a.jpg" gives "/gallery/a.jpg", while "/img/b.zip"
// starts at the root.
constexpr const char* kPage = "http://h/gallery/index.html";

std::vector<std::string> Addresses(const LinkScan& scan) {
    std::vector<std::string> addresses;
    for (const Link& link : scan.links)
        addresses.push_back(link.address);
    return addresses;
}

LinkScan ScanText(const std::string& text, const std::string& filter,
                  const std::string& page = kPage) {
    // The scan reads from a path, so the text goes through a temporary file that is removed on
    // return. The page address serves for resolving links and need not match that path.
    TempTree tree;
    WriteFile(tree.Path("page"), text);
    return ScanPageLinks(tree.Path("page"), page, filter);
}

TEST(ScanPageLinks, DefaultRuleTakesFilesButNotPages) {
    // Tags are not parsed: double-quoted text with src or href shortly before it counts, even in
    // prose, while single-quoted and bare values do not. Letter case matters for page endings, as
    // PAGE.HTM is taken and ab.htm is not. A change to the rule must also keep a.php in and pg.php
    // out.
    const LinkScan scan = ScanText(R"(<html><body>
        <a href="images/a.jpg">x</a> <img src="/img/b.zip"> <a href="next.html">
        <a href="st.css"> <a href="ab.htm"> <a href="pg.php"> <a href="http://w.com">
        <a href="a.php"> <a href="PAGE.HTM"> <a href="photo.jpeg"> <a href="folder/sub">
        <a href='single.jpg'> <a href=bare.jpg> <p title="t.jpg">
        The src "prose.jpg" and href="get?a=1&amp;f=d.jpg" <A HREF="show.php?image=pic.jpg">
        )",
                                   "");
    EXPECT_EQ(Addresses(scan), (std::vector<std::string>{
                                   "http://h/gallery/images/a.jpg",
                                   "http://h/img/b.zip",
                                   "http://h/gallery/a.php",
                                   "http://h/gallery/PAGE.HTM",
                                   "http://h/gallery/photo.jpeg",
                                   "http://h/gallery/prose.jpg",
                                   "http://h/gallery/get?a=1&f=d.jpg",
                                   "http://h/gallery/show.php?image=pic.jpg",
                               }));
    EXPECT_EQ(scan.links[0].name, "a.jpg");
    // The name comes from the path, "get", even though the file-like ending is in the query. The
    // next link differs because its query has an "image" parameter, whose value supplies the name.
    EXPECT_EQ(scan.links[6].name, "get");
    EXPECT_EQ(scan.links[7].name, "pic.jpg");
    EXPECT_FALSE(scan.overLimit);
}

TEST(ScanPageLinks, DefaultRuleReadsThePathWithoutQueryAndFragment) {
    struct Case {
        const char* link;
        bool taken;
    };
    // A link counts when its path alone looks like a file, or when the link with its query does.
    // "a.jpg?size=large" passes by its path, "get?a=1&f=d.jpg" by its end, and "index.php?id=7" by
    // neither.
    const Case cases[] = {
        {"a.jpg?size=large", true},
        {"img/a.jpg?v=2&w=100", true},
        {"a.jpg#top", true},
        {"a.jpg?x=1#f", true},
        {"get?a=1&f=d.jpg", true}, // the link with its query still counts, as before
        {"show.php?image=pic.jpg", true},
        {"page.html?x=1", false},
        {"index.php?id=7", false},
        {"page.html#s.2", false}, // a fragment never makes a file
        {"folder/?sort=a", false},
        {"st.css?v=3", false},
        {"?page=2", false},
    };
    for (const Case& c : cases) {
        const LinkScan scan = ScanText("<a href=\"" + std::string(c.link) + "\">", "");
        EXPECT_EQ(scan.links.size(), c.taken ? 1u : 0u) << c.link;
    }
}

TEST(ScanPageLinks, NamesComeFromTheResolvedAddress) {
    struct Case {
        const char* link;
        const char* address;
        const char* name;
    };
    // Names are decoded while addresses stay encoded, so a typed blank becomes "%20" in the
    // address and remains a blank in the name. A slash inside a query does not split the path,
    // hence "show.php". The parameter must be called "image" to supply the name; its value is then
    // cut to the last part, so "dir/pic%201.jpg" gives "pic 1.jpg".
    const Case cases[] = {
        {"a.jpg?size=large", "http://h/gallery/a.jpg?size=large", "a.jpg"},
        {"my%20photo.jpg", "http://h/gallery/my%20photo.jpg", "my photo.jpg"},
        {"my photo.jpg", "http://h/gallery/my%20photo.jpg", "my photo.jpg"},
        {"../x/b.png#f", "http://h/x/b.png#f", "b.png"},
        {"show.php?img=a/b.jpg", "http://h/gallery/show.php?img=a/b.jpg", "show.php"},
        {"view?s=2&image=dir/pic%201.jpg", "http://h/gallery/view?s=2&image=dir/pic%201.jpg",
         "pic 1.jpg"},
        {"http://o/d/c.gif?x=1", "http://o/d/c.gif?x=1", "c.gif"},
    };
    for (const Case& c : cases) {
        const LinkScan scan = ScanText("<img src=\"" + std::string(c.link) + "\">", "");
        // The checks below read links[0], so the case must stop here if no link was found.
        ASSERT_EQ(scan.links.size(), 1u) << c.link;
        EXPECT_EQ(scan.links[0].address, c.address) << c.link;
        EXPECT_EQ(scan.links[0].name, c.name) << c.link;
    }
}

TEST(ScanPageLinks, SrcsetListsGiveOneLinkPerCandidate) {
    struct Case {
        const char* page;
        const char* filter;
        std::vector<std::string> addresses;
    };
    // Each candidate is judged by itself: the filter "800" drops s-400.jpg from a list whose other
    // entry stays, and a page or a data: URL is left out without ending the list. A comma splits
    // after a descriptor even with no blank behind it, as in "1x,y.jpg".
    const Case cases[] = {
        {R"(<img srcset="a.jpg 1x, b.jpg 2x">)",
         "",
         {"http://h/gallery/a.jpg", "http://h/gallery/b.jpg"}},
        {R"(<source srcset="s-400.jpg 400w, s-800.jpg 800w">)",
         "",
         {"http://h/gallery/s-400.jpg", "http://h/gallery/s-800.jpg"}},
        {R"(<source srcset="s-400.jpg 400w, s-800.jpg 800w">)",
         "800",
         {"http://h/gallery/s-800.jpg"}},
        // The list ahead of src: both are read, in order.
        {R"(<IMG SRCSET="x.jpg 1x,y.jpg 2x" src="z.jpg">)",
         "",
         {"http://h/gallery/x.jpg", "http://h/gallery/y.jpg", "http://h/gallery/z.jpg"}},
        {R"(<img data-srcset="/l/a.jpg 1x">)", "", {"http://h/l/a.jpg"}},
        // No descriptors: commas at the end of a URL end its candidate.
        {R"(<img srcset="p.jpg, q.jpg,, r.jpg,">)",
         "",
         {"http://h/gallery/p.jpg", "http://h/gallery/q.jpg", "http://h/gallery/r.jpg"}},
        // A comma inside a URL is part of it, as HTML reads the list.
        {R"(<img srcset="a,b.jpg 1x, c.jpg 2x">)",
         "",
         {"http://h/gallery/a,b.jpg", "http://h/gallery/c.jpg"}},
        // Blanks around candidates, a fractional density, a page in the list.
        {"<img srcset=\"\n  p.jpg  1.5x ,\tq.html 2x ,  \">", "", {"http://h/gallery/p.jpg"}},
        {R"(<img srcset="https://o/a.jpg?w=400 400w, data:image/png;base64,AAA 1x">)",
         "",
         {"https://o/a.jpg?w=400"}},
        {R"(<img srcset="i.php?f=a.jpg&amp;w=1 1x, i.php?f=b.png 2x">)",
         "jpg",
         {"http://h/gallery/i.php?f=a.jpg&w=1"}},
        {R"(<img srcset="">)", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Addresses(ScanText(c.page, c.filter)), c.addresses) << c.page;
    // Candidates get their names the same way as other links: query dropped, "%20" decoded.
    const LinkScan scan = ScanText(R"(<img srcset="a%20b.jpg?w=1 1x">)", "");
    ASSERT_EQ(scan.links.size(), 1u);
    EXPECT_EQ(scan.links[0].name, "a b.jpg");
}

TEST(ScanPageLinks, FilterWordsChooseTheLinks) {
    const std::string page = R"(<a href="JPG/x.png"> <a href="b.html"> <a href="c.jpg">
        <a href="l.png"> <a href="t.htm">)";
    // A word may match anywhere in the link and in any letter case, so the folder in "JPG/x.png"
    // is enough.
    EXPECT_EQ(Addresses(ScanText(page, "jpg")),
              (std::vector<std::string>{"http://h/gallery/JPG/x.png", "http://h/gallery/c.jpg"}));
    // "htm html" gives the words "htm" and "l".
    EXPECT_EQ(Addresses(ScanText(page, "htm html")),
              (std::vector<std::string>{"http://h/gallery/b.html", "http://h/gallery/l.png",
                                        "http://h/gallery/t.htm"}));
    // A filter of blanks holds no words and takes nothing, whereas an empty filter selects the
    // default rule.
    EXPECT_TRUE(ScanText(page, "   ").links.empty());
}

TEST(ScanPageLinks, LocalPageFollowsOnlyFullAddresses) {
    // A page with a file path for its address gives relative links no server to resolve against,
    // so rel.jpg is dropped.
    const LinkScan scan = ScanText(R"(<a href="rel.jpg"> <a href="http://o/a.jpg">
        <a href="https://o/b.jpg">)",
                                   "", "/tmp/page.html");
    EXPECT_EQ(Addresses(scan), (std::vector<std::string>{"http://o/a.jpg", "https://o/b.jpg"}));
}

TEST(ScanPageLinks, LineEndsReadAsTextStreamsReadThem) {
    // A carriage return before a line feed is not read, so src stays within the ten
    // characters before the quote; lone carriage returns are read and push it out.
    EXPECT_EQ(ScanText("src\r\n\r\n\r\n\r\n\"a.jpg\"", "").links.size(), 1u);
    // Above, src and four line feeds make seven characters before the quote. Here src and seven
    // carriage returns make ten, which is already too far.
    EXPECT_EQ(ScanText("src\r\r\r\r\r\r\r\"a.jpg\"", "").links.size(), 0u);
}

TEST(ScanPageLinks, StopsAfterAThousandLinks) {
    std::string page;
    for (int i = 0; i < 1000; ++i)
        page += "<img src=\"" + std::to_string(i) + ".jpg\">";
    // Reaching the limit exactly is not going over it: the flag needs something further to read
    // after the thousandth link.
    const LinkScan exact = ScanText(page, "");
    EXPECT_EQ(exact.links.size(), 1000u);
    EXPECT_FALSE(exact.overLimit);
    // Any further quoted text, link or not, ends the scan with the limit reached.
    const LinkScan over = ScanText(page + "<p class=\"x\"><img src=\"late.jpg\">", "");
    EXPECT_EQ(over.links.size(), 1000u);
    EXPECT_TRUE(over.overLimit);
    // Numbering starts at 0, so the thousandth link is 999.jpg and late.jpg was not added.
    EXPECT_EQ(over.links.back().name, "999.jpg");
}

TEST(ScanPageLinks, EachSrcsetCandidateCountsTowardsTheLimit) {
    std::string page;
    // 998 single links leave room for exactly two candidates.
    for (int i = 0; i < 998; ++i)
        page += "<img src=\"" + std::to_string(i) + ".jpg\">";
    const LinkScan exact = ScanText(page + "<img srcset=\"a.jpg 1x, b.jpg 2x\">", "");
    EXPECT_EQ(exact.links.size(), 1000u);
    EXPECT_FALSE(exact.overLimit);
    // A third candidate is one link too many: the scan ends within the list.
    const LinkScan over =
        ScanText(page + "<img srcset=\"a.jpg 1x, b.jpg 2x, c.jpg 3x\"><img src=\"d.jpg\">", "");
    EXPECT_EQ(over.links.size(), 1000u);
    EXPECT_TRUE(over.overLimit);
    // b.jpg is the thousandth link; neither c.jpg from the same list nor the d.jpg after it may be
    // added.
    EXPECT_EQ(over.links.back().name, "b.jpg");
}

TEST(ScanPageLinks, UnreadableFileGivesNothing) {
    // A file that cannot be read gives the same result as a page without links, so a caller that
    // must tell them apart has to check for itself.
    const LinkScan scan = ScanPageLinks("/no/such/file", kPage, "");
    EXPECT_TRUE(scan.links.empty());
    EXPECT_FALSE(scan.overLimit);
}

TEST(ScanLinkList, TakesLinesThatAreAddresses) {
    TempTree tree;
    // The lines cover a carriage return that must not end up in the address, a scheme in capitals,
    // a leading blank that disqualifies its line, an entity to decode, and a last line without a
    // line end.
    WriteFile(tree.Path("list"), "HTTP://H/A.JPG\r\n http://h/blank.jpg\nhttps://h/s/b.png\n"
                                 "not a link\nhttp://h/q.php?a=1&amp;b=2\nhttp://h/last.zip");
    const LinkScan scan = ScanLinkList(tree.Path("list"));
    ASSERT_EQ(scan.links.size(), 4u);
    EXPECT_EQ(scan.links[0].address, "HTTP://H/A.JPG");
    EXPECT_EQ(scan.links[0].name, "A.JPG");
    EXPECT_EQ(scan.links[1].address, "https://h/s/b.png");
    EXPECT_EQ(scan.links[2].address, "http://h/q.php?a=1&b=2");
    EXPECT_EQ(scan.links[2].name, "q.php");
    EXPECT_EQ(scan.links[3].name, "last.zip");

    std::string many;
    // These addresses have no extension and still count: the rule that picks files out of a page
    // does not apply to a list. The line after the thousandth sets the flag.
    for (int i = 0; i < 1001; ++i)
        many += "http://h/" + std::to_string(i) + "\n";
    WriteFile(tree.Path("many"), many);
    const LinkScan over = ScanLinkList(tree.Path("many"));
    EXPECT_EQ(over.links.size(), 1000u);
    EXPECT_TRUE(over.overLimit);
}

} // namespace
} // namespace sorvane
