// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/convert_settings.h"

#include "app/image_action_text.h"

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

// A value config.dat holds that the actions cannot take leaves that action out.
ImageActions ImageActionsFrom(const Settings& settings) {
    ImageActions actions;
    if (const auto aspect = ParseAspect(settings.Convert_Crop)) {
        actions.cropWidth = (*aspect)[0];
        actions.cropHeight = (*aspect)[1];
    }
    actions.cropFocus = settings.Convert_Crop_Focus == 1 ? CropFocus::Attention : CropFocus::Centre;
    const int rotate = settings.Convert_Rotate;
    actions.rotate = rotate == 90 || rotate == 180 || rotate == 270 ? rotate : 0;
    actions.flip = settings.Convert_Flip == 1   ? Flip::Horizontal
                   : settings.Convert_Flip == 2 ? Flip::Vertical
                                                : Flip::None;
    actions.sharpen = settings.Convert_Sharpen != 0;
    if (const auto colour = ParseColour(settings.Convert_Background))
        actions.background = *colour;
    return actions;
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
    options.actions = ImageActionsFrom(settings);
    return options;
}

} // namespace sorvane::ui
