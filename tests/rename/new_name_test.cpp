// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/new_name.h"

#include <gtest/gtest.h>

namespace sorvane {
namespace {

// Checks how NewFileName builds a new name from a set of options, the old name and a number. The
// helpers each switch on one group of options, and Number and Cased take options already set, so a
// row can nest calls to combine groups. One table feeds one loop, and the combined rows fix the
// order of the steps: lower or upper case first, then the replacement, then word and extension
// case, and numbering last.
RenameOptions Case(int lower, int upper) {
    RenameOptions options;
    options.lowerCase = lower;
    options.upperCase = upper;
    return options;
}

RenameOptions Replace(const char* find, const char* with, int lower = 0, int upper = 0) {
    RenameOptions options = Case(lower, upper);
    options.findReplace = 1;
    options.findText = find;
    options.replaceText = with;
    return options;
}

// Works on its own copy of the options passed in, so what they already switch on stays on.
// Numbering then puts prefix, number and suffix in place of the stem and leaves just the extension
// of the earlier steps: Replace("jpg", "png") inside Number("p", "", 1) turns x.jpg into p1.png.
RenameOptions Number(const char* prefix, const char* suffix, int padWidth,
                     RenameOptions options = {}) {
    options.incremental = 1;
    options.prefix = prefix;
    options.suffix = suffix;
    options.padWidth = padWidth;
    return options;
}

RenameOptions Cased(WordCase words, ExtensionCase extension, RenameOptions options = {}) {
    options.wordCase = words;
    options.extensionCase = extension;
    return options;
}

TEST(NewFileName, AppliesTheOptionsInTheirOrder) {
    struct Row {
        const char* what;
        RenameOptions options;
        const char* name;
        // Matters in the rows built with Number; the others pass 0 and no digit appears in their
        // result.
        int number;
        const char* expected;
    };
    // Two rows worth tracing: replacing "aa" by "b" in "aaa.aa" takes the first two letters,
    // leaves the third alone and gives "ba.b". Width 2 with -5 gives "n-05.jpg", because the width
    // counts digits and not the minus sign.
    const Row rows[] = {
        {"nothing on", {}, "A.JPG", 0, "A.JPG"},
        {"lower", Case(1, 0), "IMG_0042.JPG", 0, "img_0042.jpg"},
        {"upper wins over lower", Case(1, 1), "MiXed.jpg", 0, "MIXED.JPG"},
        {"a value other than 1 is off", Case(2, 0), "A.JPG", 0, "A.JPG"},
        {"UTF-8 aware, invalid bytes kept", Case(1, 0), "\xC3\x84RGER\xFF.TXT", 0,
         "\xC3\xA4rger\xFF.txt"},
        {"replace after lower finds nothing", Replace("IMG_", "", 1), "IMG_0042.JPG", 0,
         "img_0042.jpg"},
        {"replace after upper", Replace("IMG_", "", 0, 1), "img_0042.jpg", 0, "0042.JPG"},
        {"left to right, no overlap", Replace("aa", "b"), "aaa.aa", 0, "ba.b"},
        {"inserted text not searched again", Replace("a", "aa"), "a.a", 0, "aa.aa"},
        {"case-sensitive", Replace("jpg", "png"), "a.JPG.jpg", 0, "a.JPG.png"},
        {"empty find changes nothing", Replace("", "x"), "a.jpg", 0, "a.jpg"},
        {"number keeps the lower-cased extension", Number("abc", "", 1), "X.JPG", 7, "abc7.jpg"},
        {"suffix and padding", Number("img", "xyz", 3), "a.jpg", 7, "img007xyz.jpg"},
        {"width is a minimum", Number("", "", 2), "a.jpg", 1234, "1234.jpg"},
        {"minus before the padded digits", Number("n", "", 2), "a.jpg", -5, "n-05.jpg"},
        {"six digits pad nothing", Number("", "", 6), "a.jpg", 1, "1.jpg"},
        {"no extension gives a lone dot", Number("abc", "", 1), "README", 0, "abc0."},
        {"other changes survive only in the extension", Number("p", "", 1, Replace("jpg", "png")),
         "x.jpg", 1, "p1.png"},
        // Letter case beyond lower and upper.
        {"extension only", Cased(WordCase::AsIs, ExtensionCase::Lower), "IMG_0001.JPG", 0,
         "IMG_0001.jpg"},
        {"extension upper", Cased(WordCase::AsIs, ExtensionCase::Upper), "a.b.jpeg", 0, "a.b.JPEG"},
        {"no extension, nothing to case", Cased(WordCase::AsIs, ExtensionCase::Upper), "README", 0,
         "README"},
        {"Title Case keeps the extension", Cased(WordCase::Title, ExtensionCase::AsIs),
         "\xC3\xA9T\xC3\x89 \xC3\xA0 NICE.JPG", 0,
         "\xC3\x89t\xC3\xA9 \xC3\x80 Nice.JPG"}, // ÉTÉ À NICE
        {"Title Case after lower, extension lowered",
         Cased(WordCase::Title, ExtensionCase::Lower, Case(1, 0)), "MY TRIP.JPG", 0, "My Trip.jpg"},
        {"Sentence case", Cased(WordCase::Sentence, ExtensionCase::AsIs), "MY FIRST TRIP.Jpg", 0,
         "My first trip.Jpg"},
        {"extension case after the replacement",
         Cased(WordCase::AsIs, ExtensionCase::Upper, Replace("jpeg", "jpg")), "a.jpeg", 0, "a.JPG"},
        {"numbering keeps the extension's case",
         Number("p", "", 1, Cased(WordCase::AsIs, ExtensionCase::Upper)), "x.jpg", 1, "p1.JPG"},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every wrong row by its
    // description.
    for (const Row& row : rows)
        EXPECT_EQ(NewFileName(row.options, row.name, row.number), row.expected) << row.what;
}

} // namespace
} // namespace sorvane
