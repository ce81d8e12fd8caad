// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/new_name.h"

#include "platform/file_name_pieces.h"
#include "platform/text.h"

#include <iterator>

namespace sorvane {
namespace {

// The name without its extension and the "." before it; the whole name when it has none.
std::string_view Stem(std::string_view name, std::string_view extension) {
    // A name such as "draft." has an empty extension but still ends in a dot, which goes too.
    if (extension.empty())
        return name.ends_with('.') ? name.substr(0, name.size() - 1) : name;
    // The extension must be the one that name ends in, or the subtraction could wrap: "photo.jpg"
    // gives 9 - 3 - 1 = 5 bytes, "photo".
    return name.substr(0, name.size() - extension.size() - 1);
}

std::string WithWordCase(const std::string& name, WordCase wordCase) {
    if (wordCase == WordCase::AsIs)
        return name;
    const std::string extension = FileExtension(name);
    const std::string_view stem = Stem(name, extension);
    const std::string cased =
        wordCase == WordCase::Title ? ToTitleCaseUtf8(stem) : ToSentenceCaseUtf8(stem);
    // The tail is cut at the length of stem, not of cased, since a change of case can alter the
    // number of bytes in UTF-8.
    return cased + name.substr(stem.size());
}

// Any case but Upper gives lower case, AsIs included; Make relies on that when numbering puts the
// extension back.
std::string CasedExtension(std::string_view extension, ExtensionCase extensionCase) {
    return extensionCase == ExtensionCase::Upper ? ToUpperUtf8(extension) : ToLowerUtf8(extension);
}

std::string WithExtensionCase(const std::string& name, ExtensionCase extensionCase) {
    const std::string extension = FileExtension(name);
    if (extensionCase == ExtensionCase::AsIs || extension.empty())
        return name;
    return name.substr(0, name.size() - extension.size()) +
           CasedExtension(extension, extensionCase);
}

} // namespace

WordCase WordCaseAt(int index) {
    return index == 1 || index == 2 ? static_cast<WordCase>(index) : WordCase::AsIs;
}

ExtensionCase ExtensionCaseAt(int index) {
    return index == 1 || index == 2 ? static_cast<ExtensionCase>(index) : ExtensionCase::AsIs;
}

bool PatternNumbersNames(const RangePattern& pattern) {
    return !pattern.rangeText.empty() ||
           !(TokenText(pattern.prefix).HasTokens() || TokenText(pattern.suffix).HasTokens());
}

std::optional<NameReplacer> ReplacerFor(const RenameOptions& options, std::string& error) {
    // With the switch off findText is not compiled, so an invalid one left there cannot stop the
    // job.
    if (options.findReplace != 1)
        return NameReplacer();
    return NameReplacer::Compile(
        {options.findText, options.replaceText, options.regex, options.ignoreCase}, error);
}

NewNameMaker::NewNameMaker(const RenameOptions& options, NameReplacer replacer)
    : options_(options), replacer_(std::move(replacer)), prefix_(options.prefix),
      suffix_(options.suffix) {}

bool NewNameMaker::Uses(NameToken token) const {
    // Tokens in the pattern count only while numbering is on, as Make expands prefix and suffix
    // only then.
    return options_.incremental == 1 && (prefix_.Uses(token) || suffix_.Uses(token));
}

bool NewNameMaker::UsesFileFacts() const {
    for (size_t index = 0; index < std::size(kNameTokenNames); ++index) {
        const auto token = static_cast<NameToken>(index);
        if (token != NameToken::Name && token != NameToken::Ext && Uses(token))
            return true;
    }
    return false;
}

std::string NewNameMaker::Make(std::string_view name, int64_t number,
                               const FileTokenValue& fileValue) const {
    std::string result(name);
    if (options_.lowerCase == 1)
        result = ToLowerUtf8(result);
    if (options_.upperCase == 1)
        result = ToUpperUtf8(result);
    result = WithWordCase(result, options_.wordCase);
    // This runs on the recased name, so a case-sensitive findText has to match the letters as the
    // steps above left them: with only lowerCase on, "IMG" finds nothing.
    if (options_.findReplace == 1)
        result = replacer_.Apply(result);
    result = WithExtensionCase(result, options_.extensionCase);
    if (options_.incremental != 1)
        return result;
    // Taken after replacing and recasing, so "{name}" and "{ext}" show the changed name rather
    // than the one passed in.
    const std::string extension = FileExtension(result);
    const auto value = [&](NameToken token, const std::string& format) -> std::string {
        if (token == NameToken::Name)
            return std::string(Stem(result, extension));
        if (token == NameToken::Ext)
            return extension;
        return fileValue ? fileValue(token, format) : std::string();
    };
    std::string numbered = prefix_.Expand(value);
    if (options_.numberInName)
        numbered += FormatRangeNumber(number, options_.padWidth);
    numbered += suffix_.Expand(value);
    // With extensionCase AsIs and no number, the prefix "{name}_a" turns "Trip.JPG" into
    // "Trip_a.jpg"; a pattern with "{ext}" has already placed the extension, its case untouched.
    if (!Uses(NameToken::Ext))
        numbered += "." + CasedExtension(extension, options_.extensionCase);
    return numbered;
}

std::string NewFileName(const RenameOptions& options, std::string_view name, int number) {
    std::string error;
    const std::optional<NameReplacer> replacer = ReplacerFor(options, error);
    // An expression that does not compile leaves the find step without effect, and the empty
    // fileValue turns file tokens into empty text.
    return NewNameMaker(options, replacer ? *replacer : NameReplacer()).Make(name, number, {});
}

} // namespace sorvane
