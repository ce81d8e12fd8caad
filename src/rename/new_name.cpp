// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/new_name.h"

#include "numbering/range_pattern.h"
#include "platform/file_name_pieces.h"
#include "platform/text.h"

namespace sorvane {

std::string NewFileName(const RenameOptions& options, std::string_view name, int number) {
    std::string result(name);
    if (options.lowerCase == 1)
        result = ToLowerUtf8(result);
    if (options.upperCase == 1)
        result = ToUpperUtf8(result);
    if (options.findReplace == 1)
        result = ReplaceAll(result, options.findText, options.replaceText);
    if (options.incremental == 1)
        result = options.prefix + FormatRangeNumber(number, options.padWidth) + options.suffix +
                 "." + ToLowerUtf8(FileExtension(result));
    return result;
}

} // namespace sorvane
