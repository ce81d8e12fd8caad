// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/keep_rules.h"

#include <gtest/gtest.h>

namespace sorvane {
namespace {

TEST(KeepRules, ExtensionsDecideInAnyLetterCase) {
    // "png" is in both lists, and b.png is refused: reject wins over accept.
    const KeepRules images{.accept = {"jpg", "png"}, .reject = {"png"}};
    const KeepRules pages{.accept = {"jpg"}, .keepPages = true};
    // The text after the last dot decides, so c.jpg.gif is a gif. A bare "jpg" has no extension,
    // while ".jpg" has one.
    const struct {
        const char* name;
        bool accepted;   // by images
        bool keptAsPage; // by pages
    } cases[] = {
        {"a.JPG", true, true},  {"b.png", false, false},     {"c.jpg.gif", false, false},
        {"jpg", false, false},  {"index.HTML", false, true}, {"notes.htm", false, true},
        {"html", false, false}, {"a.jpeg", false, false},    {".jpg", true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(images.Accepts(c.name), c.accepted) << c.name;
        EXPECT_EQ(pages.Keeps(c.name), c.keptAsPage) << c.name;
    }
    EXPECT_FALSE(KeepRules{}.Active());
    // An empty accept list lets through whatever is not rejected.
    EXPECT_TRUE(KeepRules{.reject = {"gif"}}.Accepts("a.txt"));
}

TEST(KeepRules, ExtensionListsAsTyped) {
    EXPECT_EQ(ParseExtensionList(".JPG, png,,gif "),
              (std::vector<std::string>{"jpg", "png", "gif"}));
    // One wrong item spoils the whole list, and so does a list without items.
    for (const char* wrong : {"", " , ", "*.jpg", "a/b", "jp g", "tar.gz", "[ab]"})
        EXPECT_FALSE(ParseExtensionList(wrong).has_value()) << wrong;
}

} // namespace
} // namespace sorvane
