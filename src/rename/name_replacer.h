// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace sorvane {

// How FIND is read.
struct ReplaceRule {
    std::string find;
    std::string with;
    // find is a PCRE2 expression; with may use $1..$9, ${name}, $$ and Perl's case escapes
    // \L, \U, \E, \l, \u (any other backslash is plain text)
    bool regex = false;
    bool ignoreCase = false; // letters match in either case (literal and regex alike)
};

// A find-and-replace compiled once for a whole job. Copies share the compiled expression.
//
// Literal and case-sensitive: exactly ReplaceAll. Otherwise PCRE2 finds, in UTF-8 mode with
// Unicode properties (PCRE2_UCP: \d, \w, \b and the POSIX classes know letters and digits
// beyond ASCII, and letter case is Unicode's). Bytes that are not valid UTF-8 in a name never
// match, but whatever lies between them can; a literal FIND that is not valid UTF-8 itself is
// matched byte for byte, its ASCII letters in either case. A name that PCRE2 gives up on (its
// match limit, reached only by expressions that backtrack without end) is left as it is.
// Apply is safe from any number of threads at once, on one object or on copies.
class NameReplacer {
public:
    NameReplacer() = default; // replaces nothing
    // Absent, with error in plain words (e.g. "The expression ^IMG_( is not valid: missing
    // closing parenthesis at offset 6"), when find is not a valid expression or with refers to a
    // group that does not exist.
    static std::optional<NameReplacer> Compile(const ReplaceRule& rule, std::string& error);
    // name with every match of find replaced, from the left, matches not overlapping, inserted
    // text not searched again. An empty find changes nothing.
    std::string Apply(std::string_view name) const;

private:
    struct Expression; // the compiled PCRE2 code, in name_replacer.cpp

    std::string find_; // the literal, case-sensitive way; empty: nothing to replace
    std::string with_;
    std::shared_ptr<const Expression> expression_; // set: PCRE2 finds
};

} // namespace sorvane
