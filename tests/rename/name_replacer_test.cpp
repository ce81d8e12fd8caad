// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text.h"
#include "rename/name_replacer.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace sorvane {
namespace {

ReplaceRule Literal(std::string find, std::string with, bool ignoreCase = false) {
    return {std::move(find), std::move(with), false, ignoreCase};
}

ReplaceRule Regex(std::string find, std::string with, bool ignoreCase = false) {
    return {std::move(find), std::move(with), true, ignoreCase};
}

NameReplacer Compiled(const ReplaceRule& rule) {
    std::string error;
    std::optional<NameReplacer> replacer = NameReplacer::Compile(rule, error);
    EXPECT_TRUE(replacer) << rule.find << " -> " << rule.with << ": " << error;
    return replacer.value_or(NameReplacer());
}

TEST(NameReplacer, ReplacesNothingByDefault) {
    EXPECT_EQ(NameReplacer().Apply("IMG_0042.JPG"), "IMG_0042.JPG");
    EXPECT_EQ(NameReplacer().Apply(""), "");
}

TEST(NameReplacer, LiteralAndCaseSensitiveIsReplaceAll) {
    struct Row {
        std::string find, with, name;
    };
    const Row rows[] = {
        {"aa", "b", "aaa"},           // from the left, not overlapping: "ba"
        {"aa", "b", "aaa.aa"},        // "ba.b"
        {"a", "aa", "a.a"},           // inserted text not searched again
        {"jpg", "png", "a.JPG.jpg"},  // case-sensitive
        {"IMG_", "", "IMG_0042.JPG"}, // removed
        {"", "x", "a.jpg"},           // an empty find changes nothing
        {"a", "x", ""},               // an empty name stays empty
        {"(", "$1", "a(b).c"},        // no metacharacters, no group references
        {"\xFF", "y", "a\xFFz\xFF"},  // any bytes, valid UTF-8 or not
        {"\xC3", "?", "caf\xC3\xA9"}, // even half a character
    };
    for (const Row& row : rows) {
        const NameReplacer replacer = Compiled(Literal(row.find, row.with));
        EXPECT_EQ(replacer.Apply(row.name), ReplaceAll(row.name, row.find, row.with))
            << row.find << " -> " << row.with << " in " << row.name;
    }
}

TEST(NameReplacer, ReplacesAsPcre2Does) {
    struct Row {
        const char* what;
        ReplaceRule rule;
        std::string name;
        std::string expected;
    };
    const Row rows[] = {
        // Groups and the replacement's forms.
        {"numbered group", Regex(R"(^IMG_(\d+))", "photo-$1"), "IMG_0042.jpg", "photo-0042.jpg"},
        {"no match, no change", Regex(R"(^IMG_(\d+))", "photo-$1"), "DSC_0042.jpg", "DSC_0042.jpg"},
        {"named groups", Regex(R"(^(?<y>\d{4})-(?<m>\d\d))", "${m}.${y}"), "2024-05 trip.jpg",
         "05.2024 trip.jpg"},
        {"name without braces", Regex(R"((?<n>\d+))", "[$n]"), "a1b22", "a[1]b[22]"},
        {"braces end a number", Regex(R"((\d))", "${1}0"), "a5", "a50"},
        {"whole match", Regex(R"(\d+)", "<$0>"), "a12b3", "a<12>b<3>"},
        {"dollar sign", Regex(R"(\d+)", "$$$0"), "a12", "a$12"},
        {"backslash is plain text", Regex("-", R"(\n)"), "a-b", R"(a\nb)"},
        {"a group that took no part inserts nothing", Regex("(a)|b", "[$1]"), "ab", "[a][]"},
        // Perl's case escapes.
        {"lower-case extension", Regex(R"(\.([^.]+)$)", R"(.\L$1)"), "IMG_0001.JPG",
         "IMG_0001.jpg"},
        {"\\u\\L capitalises", Regex(R"((\w+))", R"(\u\L$1)"), "hello WORLD", "Hello World"},
        {"\\L\\u alike", Regex(R"((\w+))", R"(\L\u$1)"), "hello WORLD", "Hello World"},
        {"\\l inside \\U", Regex(R"((\w+))", R"(\l\U$1)"), "abc", "aBC"},
        {"\\E ends the span", Regex(R"((\w+) (\w+))", R"(\U$1\E $2)"), "ab cd", "AB cd"},
        {"\\L after \\U takes over", Regex("x", R"(\Uab\LCD)"), "x", "ABcd"},
        {"an open span ends with its match", Regex("a", R"(\Ux)"), "abab", "XbXb"},
        {"case escapes beyond ASCII", Regex("(.+)", R"(\U$1)"), "\xC3\xA9t\xC3\xA9",
         "\xC3\x89T\xC3\x89"},
        {"\\u on a digit spends itself", Regex("(.+)", R"(\u$1)"), "1abc", "1abc"},
        {"invalid bytes kept under \\U", Regex("(.+)", R"(\U$1)"),
         "a\xFF"
         "b",
         "A\xFF"
         "B"},
        {"literal text knows no escapes", Literal("a", R"(\Ux)", true), "a", R"(\Ux)"},
        // Where and how often.
        {"every match from the left", Regex(R"(\d)", "#"), "a1b22", "a#b##"},
        {"not overlapping", Regex("aa", "b"), "aaa", "ba"},
        {"inserted text not searched again", Regex("a", "aa"), "a.a", "aa.aa"},
        {"start anchor matches once", Regex("^a", "X"), "aaa", "Xaa"},
        {"end anchor", Regex(R"(\.jpeg$)", ".jpg"), "a.jpeg.jpeg", "a.jpeg.jpg"},
        {"case-sensitive by default", Regex("jpg", "png"), "a.JPG.jpg", "a.JPG.png"},
        {"an empty find changes nothing", Regex("", "x"), "abc", "abc"},
        {"empty name", Regex("x*", "-"), "", "-"},
        // Empty matches: PCRE2, as Perl, matches empty before each character and at the end,
        // and after a non-empty match tries once more for a non-empty one only.
        {"empty matches", Regex("x*", "-"), "abc", "-a-b-c-"},
        {"empty after non-empty", Regex("x*", "-"), "xxa", "--a-"},
        // Letter case.
        {"ignore case", Regex("^img_", "", true), "IMG_1.jpg", "1.jpg"},
        {"ignore case beyond ASCII", Regex("\xC3\xA9t\xC3\xA9", "summer", true),
         "\xC3\x89T\xC3\x89 2024", "summer 2024"}, // été in ÉTÉ 2024
        {"case beyond ASCII counts by default", Regex("\xC3\xA9", "-"), "\xC3\x89\xC3\xA9",
         "\xC3\x89-"},
        // Unicode properties (PCRE2_UCP).
        {"\\w knows accented letters", Regex(R"(\w+)", "w"), "\xC3\xA9t\xC3\xA9.jpg", "w.w"},
        {"\\b between accented letters", Regex(R"(\bt\b)", "T"), "\xC3\xA9t\xC3\xA9 t",
         "\xC3\xA9t\xC3\xA9 T"},
        {"\\d knows other digits", Regex(R"(\d)", "#"), "1\xD9\xA3", "##"}, // 1٣
        // Names that are not valid UTF-8: their invalid bytes match nothing, stay as they are,
        // and matches go on around them.
        {"invalid byte after a match", Regex(R"(^IMG_(\d+))", "photo-$1"), "IMG_12\xFF.jpg",
         "photo-12\xFF.jpg"},
        {"between invalid bytes", Regex("[x-z]+", "#"), "\xFFxy\xFEzz", "\xFF#\xFE#"},
        {"dot skips invalid bytes", Regex(".", "x"), "a\xFFz\xC3", "x\xFFx\xC3"},
        {"start anchor only at the start", Regex("^z", "Z"), "a\xFFz", "a\xFFz"},
        // A search that starts at an invalid byte starts after it: no empty match before it.
        {"empty matches around invalid bytes", Regex("x*", "-"), "a\xFFz", "-a\xFF-z-"},
        // Literal text in either case: nothing in FIND or WITH is special.
        {"literal, ignore case", Literal("IMG_", "x", true), "img_1 Img_2 IMG_3", "x1 x2 x3"},
        {"literal metacharacters", Literal("a.b", "[$1]", true), "A.B AxB", "[$1] AxB"},
        {"literal, not overlapping", Literal("AA", "b", true), "aaa", "ba"},
        {"literal beyond ASCII", Literal("\xC3\xA9", "e", true), "CAF\xC3\x89 caf\xC3\xA9",
         "CAFe cafe"},
        {"literal around invalid bytes", Literal("XYZ", "-", true), "\xE9xyz\xFFxYz", "\xE9-\xFF-"},
        {"literal FIND not UTF-8: bytes, ASCII case", Literal("\xE9s", "e", true),
         "caf\xE9S CAF\xC9S", "cafe CAF\xC9S"},
        {"literal WITH not UTF-8", Literal("e", "\xE9", true), "cafE", "caf\xE9"},
        // The output outgrows the buffer a thread starts with.
        {"long output", Regex(".", "0123456789"), std::string(300, 'a'),
         [] {
             std::string s;
             for (int i = 0; i < 300; ++i)
                 s += "0123456789";
             return s;
         }()},
    };
    for (const Row& row : rows) {
        const NameReplacer replacer = Compiled(row.rule);
        EXPECT_EQ(replacer.Apply(row.name), row.expected) << row.what;
    }
}

TEST(NameReplacer, RefusesABadExpressionOrReplacement) {
    struct Row {
        ReplaceRule rule;
        std::string error;
    };
    const Row rows[] = {
        {Regex("^IMG_(", "x"),
         "The expression ^IMG_( is not valid: missing closing parenthesis at offset 6"},
        {Regex("[a-", "x"),
         "The expression [a- is not valid: missing terminating ] for character class at offset "
         "3"},
        {Regex(R"(a\C)", "x"),
         R"(The expression a\C is not valid: using \C is disabled by the application at offset 3)"},
        {Regex("caf\xE9", "x"), "The expression caf\xE9 is not valid: UTF-8 error: 2 bytes "
                                "missing at end at offset 3"},
        {Regex(R"(^IMG_(\d+))", "photo-$2"),
         R"(The replacement photo-$2 refers to $2, a group that the expression ^IMG_(\d+) does not have)"},
        {Regex(R"(^IMG_(\d+))", "photo-$10"),
         R"(The replacement photo-$10 refers to $10, a group that the expression ^IMG_(\d+) does not have)"},
        {Regex(R"((\d+))", "$1-${n}"),
         R"(The replacement $1-${n} refers to ${n}, a group that the expression (\d+) does not have)"},
        {Regex(R"((?<n>\d+))", "$$$m."),
         R"(The replacement $$$m. refers to $m, a group that the expression (?<n>\d+) does not have)"},
        {Regex("a", "$1"), "The replacement $1 refers to $1, a group that the expression a does "
                           "not have"},
        {Regex("a", "cost 5$"), "The replacement cost 5$ is not valid: invalid replacement string "
                                "at offset 7 (a $ sign is written $$)"},
        {Regex("a", R"(\Ucost 5$)"),
         R"(The replacement \Ucost 5$ is not valid: invalid replacement string at offset 9 (a $ sign is written $$))"},
        {Regex("a", "$-"), "The replacement $- is not valid: invalid replacement string at offset "
                           "1 (a $ sign is written $$)"},
        {Regex("(a)", "${1"), "The replacement ${1 is not valid: expected closing curly bracket "
                              "in replacement string at offset 3"},
        {Regex("a", "caf\xE9"), "The replacement caf\xE9 is not valid: UTF-8 error: 2 bytes "
                                "missing at end at offset 3"},
    };
    for (const Row& row : rows) {
        std::string error;
        const std::optional<NameReplacer> replacer = NameReplacer::Compile(row.rule, error);
        EXPECT_FALSE(replacer) << row.rule.find << " -> " << row.rule.with;
        EXPECT_EQ(error, row.error);
    }
}

TEST(NameReplacer, ChecksTheReplacementOnlyWhereItIsRead) {
    // Literal WITH has no group references to check.
    for (const ReplaceRule& rule : {Literal("a", "$2 ${"), Literal("a", "$2 ${", true)}) {
        std::string error;
        const std::optional<NameReplacer> replacer = NameReplacer::Compile(rule, error);
        ASSERT_TRUE(replacer) << error;
        EXPECT_EQ(replacer->Apply("xA"), rule.ignoreCase ? "x$2 ${" : "xA");
    }
    // Groups the replacement does name, however the expression numbers them.
    const ReplaceRule good[] = {
        Regex(R"((?|(?<d>\d)|(?<d>x)))", "${d}"), // branch reset: one group, one name
        Regex(R"((?J)(?<d>\d)|(?<d>x))", "${d}"), // two groups of one name
        Regex(R"((*MARK:m)a)", "${*MARK}"),       // the name of a verb
        Regex(R"((a)(b)(c)(d)(e)(f)(g)(h)(i)(j))", "$10$9$1"),
    };
    for (const ReplaceRule& rule : good) {
        std::string error;
        EXPECT_TRUE(NameReplacer::Compile(rule, error)) << rule.find << ": " << error;
    }
    EXPECT_EQ(Compiled(good[1]).Apply("1x"), "1x");
    EXPECT_EQ(Compiled(good[2]).Apply("ba"), "bm");
    EXPECT_EQ(Compiled(good[3]).Apply("abcdefghij"), "jia");
}

TEST(NameReplacer, LeavesANameItCannotFinishWith) {
    // Each a may be either branch: the search for a b after them would take 2^30 steps, and
    // stops at PCRE2's match limit long before.
    const NameReplacer replacer = Compiled(Regex("^(a|a)*b", "x"));
    const std::string name = std::string(30, 'a') + "cb";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(replacer.Apply(name), name);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(replacer.Apply("aab"), "x"); // and the next name is fine
}

TEST(NameReplacer, TakesTheInterpreterWhenJitCodeRunsOutOfStack) {
    // JIT code keeps a frame for each repeat of the group on a stack of 32 KiB, which a
    // thousand repeats outgrow; the interpreter keeps them on the heap.
    const NameReplacer replacer = Compiled(Regex("^(?:(a)|b)*$", "[$1]"));
    EXPECT_EQ(replacer.Apply(std::string(1000, 'a')), "[a]");
}

TEST(NameReplacer, CopiesAndThreadsShareOneExpression) {
    const NameReplacer shared = Compiled(Regex(R"(^IMG_(?<n>\d+)(\.\w+)$)", "photo-${n}$2", true));
    const NameReplacer literal = Compiled(Literal("Img", "pic", true));
    const NameReplacer narrow = Compiled(Regex("_", "-")); // fewer groups, on the same threads
    std::vector<std::thread> threads;
    std::vector<int> wrong(8, 0);
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t, copy = shared] {
            for (int i = 0; i < 5000; ++i) {
                const std::string number = std::to_string(t * 10000 + i);
                const NameReplacer& replacer = t % 2 ? copy : shared;
                wrong[t] += replacer.Apply("img_" + number + ".jpg") != "photo-" + number + ".jpg";
                wrong[t] += literal.Apply("IMG_" + number) != "pic_" + number;
                wrong[t] += narrow.Apply("a_" + number) != "a-" + number;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(wrong[t], 0) << "thread " << t;
}

} // namespace
} // namespace sorvane
