// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "numbering/range_pattern.h"
#include "rename/name_replacer.h"
#include "rename/name_tokens.h"

#include <functional>
#include <string>
#include <string_view>

namespace sorvane {

// Letter case beyond lower and upper: of the name without its extension, which stays as it is.
enum class WordCase { AsIs = 0, Title = 1, Sentence = 2 };
// Letter case of the extension alone.
enum class ExtensionCase { AsIs = 0, Lower = 1, Upper = 2 };
// The case a setting's number stands for; any number but those above keeps the case.
WordCase WordCaseAt(int index);
ExtensionCase ExtensionCaseAt(int index);

// What a Rename job does to every name. Only the value 1 switches a change on.
struct RenameOptions {
    int lowerCase = 0;
    int upperCase = 0;
    int findReplace = 0;
    std::string findText{};
    std::string replaceText{};
    int incremental = 0; // the whole name becomes prefix, number, suffix, ".", extension
    std::string prefix{};
    std::string suffix{};
    int padWidth = 0;
    // How findText is read: literally (the default) or as a regular expression, and whether
    // letter case matters.
    bool regex = false;
    bool ignoreCase = false;
    // False: the pattern had tokens but no number field, and the name gets no number.
    bool numberInName = true;
    WordCase wordCase = WordCase::AsIs;
    ExtensionCase extensionCase = ExtensionCase::AsIs;
};

// Whether a numbering pattern puts a number in the names: one with a number field does, and so
// does one without tokens, which gets the number at its end; tokens alone give none.
bool PatternNumbersNames(const RangePattern& pattern);

// The find-and-replace of options, compiled; absent, with error in plain words, when findText
// is no valid expression. A job checks this before any file is touched.
std::optional<NameReplacer> ReplacerFor(const RenameOptions& options, std::string& error);

// The values of the tokens that stand for facts of the file, asked only for the tokens a
// pattern uses.
using FileTokenValue = std::function<std::string(NameToken, const std::string& format)>;

// A job's options made ready for many names: the expression compiled, the pattern's tokens
// found.
class NewNameMaker {
public:
    NewNameMaker(const RenameOptions& options, NameReplacer replacer);

    // Whether the names depend on token, so that the job gathers what it needs.
    bool Uses(NameToken token) const;
    // Whether they depend on anything but the name itself ("{parent}", a date, a size, a
    // tag).
    bool UsesFileFacts() const;

    // name after the options, in their order: lower case, upper case (which wins over
    // lower), Title Case or Sentence case of the name without its extension, find and replace,
    // the case of the extension, then numbering with number. Numbering keeps only the extension
    // of the name so far, lower-cased unless the extension's case says otherwise, and not even
    // that when the pattern places "{ext}" itself.
    // "{name}" is the name so far without its extension, "{ext}" that extension as it is;
    // the other tokens come from fileValue.
    std::string Make(std::string_view name, int64_t number, const FileTokenValue& fileValue) const;

private:
    RenameOptions options_;
    NameReplacer replacer_;
    TokenText prefix_;
    TokenText suffix_;
};

// NewNameMaker's name for a pattern without file tokens; for callers that name one file.
std::string NewFileName(const RenameOptions& options, std::string_view name, int number);

} // namespace sorvane
