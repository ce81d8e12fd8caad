// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/convert_settings.h"

namespace sorvane::ui {

OutputFormat OutputFormatAt(int index) {
    if (index < 0 || static_cast<size_t>(index) >= kOutputFormats.size())
        return OutputFormat::Same;
    return kOutputFormats[static_cast<size_t>(index)].format;
}

ExistingFile ExistingFileAt(int index) {
    if (index < 0 || static_cast<size_t>(index) >= kExistingFileChoices.size())
        return ExistingFile::Skip;
    return kExistingFileChoices[static_cast<size_t>(index)].choice;
}

bool MayRemoveOriginal(OutputFormat format, bool hasOutputFolder) {
    return format != OutputFormat::Same && !hasOutputFolder;
}

ConvertOptions ConvertOptionsFrom(const Settings& settings) {
    ConvertOptions options;
    options.outputFolder = settings.Convert_Output;
    options.format = OutputFormatAt(settings.Convert_Format);
    options.keepMetadata = settings.Convert_Keep_Metadata != 0;
    options.stripGps = options.keepMetadata && settings.Convert_Strip_GPS != 0;
    options.keepDates = settings.Convert_Keep_Dates != 0;
    options.replaceOriginal = settings.Convert_Replace_Original != 0 &&
                              MayRemoveOriginal(options.format, !options.outputFolder.empty());
    options.existing = ExistingFileAt(settings.Convert_Existing);
    return options;
}

} // namespace sorvane::ui
