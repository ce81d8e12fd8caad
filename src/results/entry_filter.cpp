// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/entry_filter.h"

#include "platform/text.h"
#include "platform/translation.h"

#include <algorithm>
#include <fnmatch.h>

// Decides whether a file found by a search is wanted, by its name and then by its size and date.
// Make prepares a filter once from the search's settings, and the tests then run on it for each
// entry. A test whose setting is empty or absent lets everything pass, while those that are set
// must all pass. Excludes is separate: SelectsName does not consult it, so a caller has to ask
// both. The code unit width must be defined before pcre2.h is included, as it selects the 8-bit
// functions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace sorvane {

// Names are read as UTF-8 with Unicode properties, as Rename's expressions read them; bytes
// that are not UTF-8 never match but leave the rest of the name to be searched.
struct EntryFilter::Expression {
    pcre2_code* code = nullptr;
    pcre2_match_data* match = nullptr;
    // Both release functions accept null, so an Expression whose compilation failed is released
    // the same way.
    ~Expression() {
        pcre2_match_data_free(match);
        pcre2_code_free(code);
    }
};

namespace {

// An expression using \C fails to compile, as it could match a single byte inside a UTF-8
// sequence.
constexpr uint32_t kExpressionOptions =
    PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_UCP | PCRE2_NEVER_BACKSLASH_C;

std::string CompileProblem(int errorCode, size_t offset) {
    // A negative length means PCRE2 gave no complete message, so the bare error number is shown
    // instead.
    PCRE2_UCHAR message[256];
    const int length = pcre2_get_error_message(errorCode, message, sizeof message);
    const std::string text =
        length < 0
            ? FilledIn(Translated("error %1"), {std::to_string(errorCode)})
            : std::string(reinterpret_cast<const char*>(message), static_cast<size_t>(length));
    return FilledIn(Translated("%1 at offset %2"), {text, std::to_string(offset)});
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

std::optional<EntryFilter> EntryFilter::Make(const SearchFilters& filters, std::string& error) {
    EntryFilter filter;
    filter.filters_ = filters;
    // Only the filter's own copy is lowercased; HasExtension compares against it.
    for (std::string& extension : filter.filters_.extensions)
        extension = ToLowerUtf8(extension);
    filter.needsFacts_ =
        filters.smallest || filters.largest || filters.modifiedFrom || filters.modifiedBefore;
    // Without an expression, expression_ stays null and SelectsName skips that test.
    if (filters.nameRegex.empty())
        return filter;
    auto expression = std::make_shared<Expression>();
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    const auto* pattern = reinterpret_cast<PCRE2_SPTR>(filters.nameRegex.data());
    expression->code = pcre2_compile(pattern, filters.nameRegex.size(), kExpressionOptions,
                                     &errorCode, &errorOffset, nullptr);
    if (expression->code == nullptr) {
        error = FilledIn(Translated("The expression %1 is not valid: %2"),
                         {filters.nameRegex, CompileProblem(errorCode, errorOffset)});
        return std::nullopt;
    }
    // Where JIT is not to be had, pcre2_match interprets the code instead.
    pcre2_jit_compile(expression->code, PCRE2_JIT_COMPLETE);
    expression->match = pcre2_match_data_create_from_pattern(expression->code, nullptr);
    filter.expression_ = std::move(expression);
    return filter;
}

bool EntryFilter::Excludes(std::string_view name) const {
    if (filters_.excludes.empty())
        return false;
    // fnmatch needs a terminated string, which a view does not promise; one copy serves all the
    // globs. With no flags, "*" also matches a leading dot, so "*.tmp" excludes ".tmp".
    const std::string text(name);
    return std::any_of(
        filters_.excludes.begin(), filters_.excludes.end(),
        [&](const std::string& glob) { return fnmatch(glob.c_str(), text.c_str(), 0) == 0; });
}

// The text after the last dot, in any letter case: a byte comparison where it is ASCII.
bool EntryFilter::HasExtension(std::string_view name) const {
    // "a.tar.GZ" is tested as "gz" and ".profile" as "profile", so the listed extensions must come
    // without a dot.
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return false;
    const std::string_view tail = name.substr(dot + 1);
    const std::string lowered = IsAscii(tail) ? ToLowerAscii(tail) : ToLowerUtf8(tail);
    return std::find(filters_.extensions.begin(), filters_.extensions.end(), lowered) !=
           filters_.extensions.end();
}

bool EntryFilter::SelectsName(std::string_view name) const {
    if (!filters_.extensions.empty() && !HasExtension(name))
        return false;
    if (!filters_.glob.empty() && fnmatch(filters_.glob.c_str(), std::string(name).c_str(), 0) != 0)
        return false;
    if (expression_) {
        // An empty view may hold a null pointer; "" stands in so that an expression matching empty
        // text can still select the name.
        const auto* subject = reinterpret_cast<PCRE2_SPTR>(name.empty() ? "" : name.data());
        // The search finds a match anywhere in the name unless the expression is anchored.
        // Negative results cover both no match and errors, and either rejects the name.
        if (pcre2_match(expression_->code, subject, name.size(), 0, 0, expression_->match,
                        nullptr) < 0)
            return false;
    }
    return true;
}

// Both size limits are inclusive: with 100 and 200, sizes 100 and 200 pass and 201 fails. The
// dates run from modifiedFrom up to but not including modifiedBefore, and a file without a date
// fails as soon as either is set.
bool EntryFilter::SelectsFacts(uint64_t size, std::optional<int64_t> modified) const {
    if ((filters_.smallest && size < *filters_.smallest) ||
        (filters_.largest && size > *filters_.largest))
        return false;
    if (filters_.modifiedFrom && (!modified || *modified < *filters_.modifiedFrom))
        return false;
    if (filters_.modifiedBefore && (!modified || *modified >= *filters_.modifiedBefore))
        return false;
    return true;
}

} // namespace sorvane
