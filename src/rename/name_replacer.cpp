// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/name_replacer.h"

#include "platform/text.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace sorvane {
namespace {

// Expressions read UTF-8, skip over bytes that are not (PCRE2_MATCH_INVALID_UTF), and classify
// characters by their Unicode properties, so that \w and \b see "é" as a letter. \C, one byte
// of a character, could leave a match in the middle of one and is refused.
constexpr uint32_t kExpressionOptions =
    PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_UCP | PCRE2_NEVER_BACKSLASH_C;
// A literal FIND in either case: Unicode letter case when it is UTF-8 (PCRE2_UCP is not allowed
// with PCRE2_LITERAL, and PCRE2_UTF alone gives it); bytes and ASCII letters when it is not.
constexpr uint32_t kLiteralOptions = PCRE2_LITERAL | PCRE2_CASELESS;
constexpr uint32_t kLiteralUtf8Options = kLiteralOptions | PCRE2_UTF | PCRE2_MATCH_INVALID_UTF;

struct CodeFree {
    void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
using Code = std::unique_ptr<pcre2_code, CodeFree>;

struct MatchDataFree {
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
using MatchData = std::unique_ptr<pcre2_match_data, MatchDataFree>;

PCRE2_SPTR Units(std::string_view text) {
    // A string_view may point nowhere when empty; PCRE2 wants an address all the same.
    return reinterpret_cast<PCRE2_SPTR>(text.empty() ? "" : text.data());
}

std::string ErrorText(int errorCode) {
    PCRE2_UCHAR message[256];
    const int length = pcre2_get_error_message(errorCode, message, sizeof message);
    if (length < 0)
        return "error " + std::to_string(errorCode);
    return std::string(reinterpret_cast<const char*>(message), static_cast<size_t>(length));
}

Code CompileCode(std::string_view pattern, uint32_t options, int& errorCode,
                 PCRE2_SIZE& errorOffset) {
    return Code(
        pcre2_compile(Units(pattern), pattern.size(), options, &errorCode, &errorOffset, nullptr));
}

uint32_t PatternInfo(const pcre2_code* code, uint32_t what) {
    uint32_t value = 0;
    pcre2_pattern_info(code, what, &value);
    return value;
}

// The group reference that ends at or just before offset in with, such as "$2" or "${name}".
std::string ReferenceBefore(std::string_view with, size_t offset) {
    if (offset == 0 || offset > with.size())
        return {};
    const size_t dollar = with.rfind('$', offset - 1);
    if (dollar == std::string_view::npos)
        return {};
    size_t end = dollar + 1;
    const bool braced = end < with.size() && with[end] == '{';
    if (braced)
        ++end;
    const auto wordChar = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
               c == '_';
    };
    while (end < with.size() && wordChar(with[end]))
        ++end;
    if (braced && end < with.size() && with[end] == '}')
        ++end;
    return std::string(with.substr(dollar, end - dollar));
}

// Empty when replacement (rule.with, its case escapes marked) is one that code can always make;
// otherwise why not, in plain words. PCRE2 reads a replacement only where it inserts it, so it is
// tried here once on a stand-in expression that matches the empty string and has the same groups,
// by number and name, with PCRE2_SUBSTITUTE_UNSET_EMPTY as Apply has it: any error it gives, a name
// at Apply would give too.
std::string ReplacementProblem(const pcre2_code* code, const ReplaceRule& rule,
                               std::string_view replacement) {
    const uint32_t groups = PatternInfo(code, PCRE2_INFO_CAPTURECOUNT);
    const uint32_t nameCount = PatternInfo(code, PCRE2_INFO_NAMECOUNT);
    const uint32_t entrySize = PatternInfo(code, PCRE2_INFO_NAMEENTRYSIZE);
    PCRE2_SPTR table = nullptr;
    pcre2_pattern_info(code, PCRE2_INFO_NAMETABLE, &table);
    std::vector<std::string> names(groups + 1);
    for (uint32_t i = 0; i < nameCount; ++i) {
        // Each entry: the group's number, two bytes with the most significant first, then its
        // name ending in a zero.
        const PCRE2_SPTR entry = table + static_cast<size_t>(i) * entrySize;
        const uint32_t number = (static_cast<uint32_t>(entry[0]) << 8) | entry[1];
        if (number <= groups)
            names[number] = reinterpret_cast<const char*>(entry + 2);
    }
    std::string standIn;
    for (uint32_t group = 1; group <= groups; ++group)
        standIn += names[group].empty() ? "()" : "(?<" + names[group] + ">)";

    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    // Several groups may share a name ((?J) or PCRE2_DUPNAMES in the expression).
    const Code probe = CompileCode(standIn, PCRE2_UTF | PCRE2_DUPNAMES, errorCode, errorOffset);
    const MatchData data(probe ? pcre2_match_data_create_from_pattern(probe.get(), nullptr)
                               : nullptr);
    if (!probe || !data)
        return "The replacement " + rule.with +
               " cannot be checked: " + ErrorText(probe ? PCRE2_ERROR_NOMEMORY : errorCode);

    PCRE2_UCHAR output[64];
    PCRE2_SIZE length = sizeof output;
    const int rc = pcre2_substitute(probe.get(), Units(""), 0, 0,
                                    PCRE2_SUBSTITUTE_UNSET_EMPTY | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH,
                                    data.get(), nullptr, Units(replacement), replacement.size(),
                                    output, &length);
    if (rc >= 0 || rc == PCRE2_ERROR_NOMEMORY)
        return {};
    if (rc == PCRE2_ERROR_NOSUBSTRING) {
        const std::string reference = ReferenceBefore(rule.with, length);
        return "The replacement " + rule.with + " refers to " +
               (reference.empty() ? std::string("a group") : reference + ", a group") +
               " that the expression " + rule.find + " does not have";
    }
    std::string problem = "The replacement " + rule.with + " is not valid: " + ErrorText(rc);
    if (rc <= PCRE2_ERROR_UTF8_ERR1 && rc >= PCRE2_ERROR_UTF8_ERR21)
        length = pcre2_get_startchar(data.get()); // where the bad UTF-8 sequence begins
    if (length != PCRE2_UNSET)
        problem += " at offset " + std::to_string(length);
    if (rc == PCRE2_ERROR_BADREPLACEMENT)
        problem += " (a $ sign is written $$)";
    return problem;
}

// Perl's case escapes in a replacement: \L and \U change the case of what follows up to \E (or
// the next \L or \U), \l and \u that of the next character alone, also inside \L or \U. PCRE2's
// own extended replacements handle \u\L unlike Perl and would make every other backslash an
// escape, so the escapes become marks that PCRE2 copies as they are: a NUL byte, which no file
// name holds, and the escape's letter. kReplacementEnd closes each inserted replacement, so that
// a \U left open does not reach the text between two matches.
constexpr char kMark = '\0';
constexpr char kReplacementEnd = 'R';

bool IsCaseEscape(char c) {
    return c == 'L' || c == 'U' || c == 'E' || c == 'l' || c == 'u';
}

// with, its case escapes marked; as it is when it holds none. Marks take as many bytes as
// the escapes, so that offsets into it are offsets into with.
std::string MarkCaseEscapes(std::string_view with) {
    std::string marked;
    bool any = false;
    for (size_t pos = 0; pos < with.size(); ++pos) {
        if (with[pos] == '\\' && pos + 1 < with.size() && IsCaseEscape(with[pos + 1])) {
            marked += kMark;
            marked += with[++pos];
            any = true;
        } else {
            marked += with[pos];
        }
    }
    if (!any)
        return std::string(with);
    marked += kMark;
    marked += kReplacementEnd;
    return marked;
}

// The result of a replacement with marks, the case they ask for made.
std::string ForceCase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    char span = 0; // 'L', 'U' or none
    char once = 0; // 'l', 'u' or none, for the next character
    for (size_t pos = 0; pos < text.size();) {
        if (text[pos] == kMark && pos + 1 < text.size()) {
            const char escape = text[pos + 1];
            pos += 2;
            if (escape == 'L' || escape == 'U')
                span = escape;
            else if (escape == 'l' || escape == 'u')
                once = escape;
            else if (escape == 'E')
                span = 0;
            else
                span = once = 0;
            continue;
        }
        const size_t length = std::max<size_t>(1, Utf8CharLength(text, pos));
        const std::string_view character = text.substr(pos, length);
        pos += length;
        const char how = once ? once : span;
        once = 0;
        if (how == 'L' || how == 'l')
            out += ToLowerUtf8(character);
        else if (how == 'U' || how == 'u')
            out += ToUpperUtf8(character);
        else
            out += character;
    }
    return out;
}

// What each thread keeps between names: a match data block as large as the largest expression
// needs so far, and the output buffer, so that a name costs no allocation but its result.
struct Scratch {
    MatchData match;
    uint32_t pairs = 0;
    std::vector<PCRE2_UCHAR> output = std::vector<PCRE2_UCHAR>(256);
};

Scratch& ThreadScratch(uint32_t pairs) {
    thread_local Scratch scratch;
    if (scratch.pairs < pairs) {
        scratch.match.reset(pcre2_match_data_create(pairs, nullptr));
        // Without one, pcre2_substitute makes its own at every call.
        scratch.pairs = scratch.match ? pairs : 0;
    }
    return scratch;
}

} // namespace

struct NameReplacer::Expression {
    Code code;
    std::string with;
    bool forcesCase = false; // with holds marked case escapes
    uint32_t options = 0;    // of pcre2_substitute
    uint32_t pairs = 0;      // of the ovector: every group and the whole match
};

std::optional<NameReplacer> NameReplacer::Compile(const ReplaceRule& rule, std::string& error) {
    NameReplacer replacer;
    if (rule.find.empty())
        return replacer;
    if (!rule.regex && !rule.ignoreCase) {
        replacer.find_ = rule.find;
        replacer.with_ = rule.with;
        return replacer;
    }

    auto expression = std::make_shared<Expression>();
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    // Subjects are never checked for UTF-8: PCRE2_MATCH_INVALID_UTF overrides the option, and
    // the replacement was checked here, or is copied as it is.
    expression->options =
        PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH | PCRE2_NO_UTF_CHECK;
    if (!rule.regex) {
        expression->code = CompileCode(rule.find, kLiteralUtf8Options, errorCode, errorOffset);
        if (!expression->code)
            expression->code = CompileCode(rule.find, kLiteralOptions, errorCode, errorOffset);
        if (!expression->code) {
            error = "The text " + rule.find + " cannot be searched for: " + ErrorText(errorCode);
            return std::nullopt;
        }
        expression->options |= PCRE2_SUBSTITUTE_LITERAL;
    } else {
        expression->code =
            CompileCode(rule.find, kExpressionOptions | (rule.ignoreCase ? PCRE2_CASELESS : 0),
                        errorCode, errorOffset);
        if (!expression->code) {
            error = "The expression " + rule.find + " is not valid: " + ErrorText(errorCode) +
                    " at offset " + std::to_string(errorOffset);
            return std::nullopt;
        }
        // A group that took no part in the match, as (a) in (a)|b, inserts nothing.
        expression->options |= PCRE2_SUBSTITUTE_UNSET_EMPTY;
        expression->with = MarkCaseEscapes(rule.with);
        expression->forcesCase = expression->with != rule.with;
        if (std::string problem =
                ReplacementProblem(expression->code.get(), rule, expression->with);
            !problem.empty()) {
            error = std::move(problem);
            return std::nullopt;
        }
    }
    // Where JIT is not available (no support for the processor, or no memory that may be both
    // written and run), pcre2_match interprets the compiled code instead.
    pcre2_jit_compile(expression->code.get(), PCRE2_JIT_COMPLETE);
    if (!rule.regex)
        expression->with = rule.with;
    expression->pairs = PatternInfo(expression->code.get(), PCRE2_INFO_CAPTURECOUNT) + 1;
    replacer.expression_ = std::move(expression);
    return replacer;
}

std::string NameReplacer::Apply(std::string_view name) const {
    if (!expression_)
        return find_.empty() ? std::string(name) : ReplaceAll(name, find_, with_);

    const Expression& expression = *expression_;
    Scratch& scratch = ThreadScratch(expression.pairs);
    uint32_t options = expression.options;
    for (int attempt = 0; attempt < 4; ++attempt) {
        PCRE2_SIZE length = scratch.output.size();
        const int rc = pcre2_substitute(expression.code.get(), Units(name), name.size(), 0, options,
                                        scratch.match.get(), nullptr, Units(expression.with),
                                        expression.with.size(), scratch.output.data(), &length);
        if (rc > 0) {
            const std::string_view result(reinterpret_cast<const char*>(scratch.output.data()),
                                          length);
            return expression.forcesCase ? ForceCase(result) : std::string(result);
        }
        if (rc == 0)
            break;
        if (rc == PCRE2_ERROR_NOMEMORY && length != PCRE2_UNSET) {
            // The length needed, the terminating zero included.
            scratch.output.resize(std::max<size_t>(length, 2 * scratch.output.size()));
        } else if (rc == PCRE2_ERROR_JIT_STACKLIMIT && (options & PCRE2_NO_JIT) == 0) {
            // The interpreter keeps its backtracking on the heap, which has room for more.
            options |= PCRE2_NO_JIT;
        } else {
            break; // the match limit: the name stays as it is
        }
    }
    return std::string(name);
}

} // namespace sorvane
