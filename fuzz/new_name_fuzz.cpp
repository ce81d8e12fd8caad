// SPDX-License-Identifier: GPL-3.0-or-later
// File names in any encoding, through every change Rename makes to them.
#include "fuzz_support.h"
#include "platform/file_name_pieces.h"
#include "platform/json_text.h"
#include "platform/text.h"
#include "rename/exif_date_text.h"
#include "rename/file_tokens.h"
#include "rename/new_name.h"

#include <algorithm>
#include <fuzzer/FuzzedDataProvider.h>

using namespace sorvane;

namespace {

// Whole characters are mapped and every other byte is copied, so valid text stays valid and
// a name in another encoding keeps its bytes.
void MapsLetterCase(std::string_view name) {
    const bool ascii = std::all_of(name.begin(), name.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    for (const std::string& mapped : {ToLowerUtf8(name), ToUpperUtf8(name)}) {
        FUZZ_PROMISE(IsUtf8(mapped) == IsUtf8(name));
        if (ascii)
            FUZZ_PROMISE(mapped.size() == name.size()); // ASCII maps byte for byte
    }
    const std::string extension = FileExtension(name);
    FUZZ_PROMISE(name.ends_with(extension) && extension.find('.') == std::string::npos);
}

RenameOptions OptionsFrom(FuzzedDataProvider& input) {
    RenameOptions options;
    const uint8_t switches = input.ConsumeIntegral<uint8_t>();
    options.lowerCase = switches & 1;
    options.upperCase = (switches >> 1) & 1;
    options.findReplace = (switches >> 2) & 1;
    options.regex = (switches >> 3) & 1;
    options.ignoreCase = (switches >> 4) & 1;
    options.incremental = (switches >> 5) & 1;
    options.numberInName = (switches >> 6) & 1;
    options.padWidth = input.ConsumeIntegralInRange(0, 7);
    options.findText = input.ConsumeRandomLengthString(64);
    options.replaceText = input.ConsumeRandomLengthString(64);
    options.prefix = input.ConsumeRandomLengthString(64);
    options.suffix = input.ConsumeRandomLengthString(64);
    return options;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const RenameOptions options = OptionsFrom(input);
    const int number = input.ConsumeIntegral<int>();
    const std::string name = input.ConsumeRemainingBytesAsString();
    MapsLetterCase(name);
    ParseExifDate(name);
    ParseExifOffset(name);

    std::string error;
    const auto replacer = ReplacerFor(options, error);
    FUZZ_PROMISE(replacer.has_value() || !error.empty());
    if (!replacer)
        return 0;
    const NewNameMaker maker(options, *replacer);
    // The file's own tokens come from a real file: its dates in the pattern's formats.
    const fuzz::MemoryFile file(name);
    const ImageSizeReader noImages;
    FileTokens tokens(file.Path(), noImages);
    const std::string made =
        maker.Make(name, number, [&](NameToken token, const std::string& format) {
            return tokens.Value(token, format);
        });
    if (options.lowerCase + options.upperCase + options.findReplace + options.incremental == 0)
        FUZZ_PROMISE(made == name);
    if (options.findReplace == 1 && !options.regex && !options.ignoreCase)
        FUZZ_PROMISE(replacer->Apply(name) ==
                         ReplaceAll(name, options.findText, options.replaceText) ||
                     options.findText.empty());
    return 0;
}
