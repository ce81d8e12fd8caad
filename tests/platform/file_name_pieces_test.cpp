// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_name_pieces.h"

#include <gtest/gtest.h>

namespace sorvane {
namespace {

// Checks two ways of cutting a path's text: FileExtension takes what follows the last dot, and
// FolderPart takes what precedes a known file name.
TEST(FileNamePieces, ExtensionIsAfterTheLastDotOfTheWholeText) {
    const std::pair<const char*, const char*> cases[] = {
        {"photo.jpg", "jpg"},
        {"IMG_0001.JPG", "JPG"},
        {"archive.tar.gz", "gz"},
        {"a..b", "b"},
        {".profile", "profile"},
        {"name.", ""},
        {"README", ""},
        {"", ""},
        {"/old.pics/photo", "pics/photo"},
        {"\xC3\x84.T\xC3\x9C", "T\xC3\x9C"}, // Ä.TÜ
    };
    for (const auto& [text, extension] : cases)
        EXPECT_EQ(FileExtension(text), extension) << text;
}

// The name goes by its place at the end: cutting "/x.jpg/x.jpg" at the first match would leave
// just "/". A name longer than the text gives an empty string.
TEST(FileNamePieces, FolderPartCutsTheNameOffTheEnd) {
    EXPECT_EQ(FolderPart("/pics/a.jpg", "a.jpg"), "/pics/");
    EXPECT_EQ(FolderPart("/x.jpg/x.jpg", "x.jpg"), "/x.jpg/");
    EXPECT_EQ(FolderPart("/a/b.txt", "b.txt") + "c.txt", "/a/c.txt");
    EXPECT_EQ(FolderPart("a", "longer"), "");
}

} // namespace
} // namespace sorvane
