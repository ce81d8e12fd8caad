// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/convert_settings.h"

#include "app/image_action_text.h"

namespace sorvane::ui {

// Turns the plain numbers and strings of the saved settings into the typed options a conversion
// runs with. ConvertOptionsFrom is the entry point: it looks up the list choices by index, then
// has ImageActionsFrom build the image steps, which in turn calls WatermarkFrom. Nothing here
// reports an error, as a value out of range falls back to a default or switches its part off.
OutputFormat OutputFormatAt(int index) {
    if (index < 0 || static_cast<size_t>(index) >= kOutputFormats.size())
        return OutputFormat::Same;
    return kOutputFormats[static_cast<size_t>(index)].format;
}

// An index outside the table, such as -1 or the table's own size, gives Skip.
ExistingFile ExistingFileAt(int index) {
    if (index < 0 || static_cast<size_t>(index) >= kExistingFileChoices.size())
        return ExistingFile::Skip;
    return kExistingFileChoices[static_cast<size_t>(index)].choice;
}

// Both conditions must hold: another format with no output folder gives true, while the same
// format or a chosen folder gives false.
bool MayRemoveOriginal(OutputFormat format, bool hasOutputFolder) {
    return format != OutputFormat::Same && !hasOutputFolder;
}

// A value config.dat holds that the watermark cannot take keeps that part's default.
Watermark WatermarkFrom(const Settings& settings) {
    Watermark mark;
    mark.text = settings.Convert_Watermark_Text;
    mark.imagePath = settings.Convert_Watermark_Image;
    const int place = settings.Convert_Watermark_Position;
    if (place >= 0 && static_cast<size_t>(place) < kPlaceNames.size())
        mark.place = kPlaceNames[static_cast<size_t>(place)].place;
    // Both ends count, so 0 and 100 are taken, while 101 leaves the default opacity. The size
    // below starts at 1 instead, so a size of 0 is not taken.
    if (settings.Convert_Watermark_Opacity >= 0 && settings.Convert_Watermark_Opacity <= 100)
        mark.opacity = settings.Convert_Watermark_Opacity;
    if (settings.Convert_Watermark_Size >= 1 && settings.Convert_Watermark_Size <= 100)
        mark.size = settings.Convert_Watermark_Size;
    if (!settings.Convert_Watermark_Font.empty())
        mark.font = settings.Convert_Watermark_Font;
    if (const auto colour = ParseColour(settings.Convert_Watermark_Color))
        mark.colour = *colour;
    return mark;
}

// A value config.dat holds that the actions cannot take leaves that action out.
ImageActions ImageActionsFrom(const Settings& settings) {
    ImageActions actions;
    TakeCrop(settings.Convert_Crop, actions);
    actions.cropFocus = settings.Convert_Crop_Focus == 1 ? CropFocus::Attention : CropFocus::Centre;
    const int rotate = settings.Convert_Rotate;
    // Only quarter turns pass: 270 stays 270, while 45, 360 and -90 all become 0.
    actions.rotate = rotate == 90 || rotate == 180 || rotate == 270 ? rotate : 0;
    actions.flip = settings.Convert_Flip == 1   ? Flip::Horizontal
                   : settings.Convert_Flip == 2 ? Flip::Vertical
                                                : Flip::None;
    actions.sharpen = settings.Convert_Sharpen != 0;
    if (const auto colour = ParseColour(settings.Convert_Background))
        actions.background = *colour;
    actions.watermark = WatermarkFrom(settings);
    return actions;
}

ConvertOptions ConvertOptionsFrom(const Settings& settings) {
    ConvertOptions options;
    options.outputFolder = settings.Convert_Output;
    options.format = OutputFormatAt(settings.Convert_Format);
    options.keepMetadata = settings.Convert_Keep_Metadata != 0;
    // Depends on keepMetadata, set just above: with metadata not kept, this is off whatever the
    // setting says.
    options.stripGps = options.keepMetadata && settings.Convert_Strip_GPS != 0;
    options.keepDates = settings.Convert_Keep_Dates != 0;
    // The format and the folder must be filled in before this, as both decide it. A stored 1 still
    // gives false when an output folder is set.
    options.replaceOriginal = settings.Convert_Replace_Original != 0 &&
                              MayRemoveOriginal(options.format, !options.outputFolder.empty());
    options.existing = ExistingFileAt(settings.Convert_Existing);
    options.actions = ImageActionsFrom(settings);
    return options;
}

} // namespace sorvane::ui
