// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/convert_settings.h"

#include "app/image_action_text.h"

namespace sorvane {

// Translates between the flat Convert fields of the settings and the structures a job takes, in
// both directions. ConvertOptionsFrom and ConvertNumbersFrom read the fields, and an index outside
// its table or a colour that cannot be read falls back to a default. WriteConvertSettings goes the
// other way and looks values up in the same tables. The stored numbers are positions in those
// tables, so reordering kOutputFormats, kExistingFileChoices or kPlaceNames changes what an
// existing config.dat means.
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

// A value config.dat holds that the watermark cannot take keeps that part's default.
Watermark WatermarkFrom(const Settings& settings) {
    // The mark starts with its defaults, and each test below replaces one part only, so one bad
    // value does not cost the others.
    Watermark mark;
    mark.text = settings.Convert_Watermark_Text;
    mark.imagePath = settings.Convert_Watermark_Image;
    const int place = settings.Convert_Watermark_Position;
    if (place >= 0 && static_cast<size_t>(place) < kPlaceNames.size())
        mark.place = kPlaceNames[static_cast<size_t>(place)].place;
    if (settings.Convert_Watermark_Opacity >= 0 && settings.Convert_Watermark_Opacity <= 100)
        mark.opacity = settings.Convert_Watermark_Opacity;
    // Opacity may be 0, but size starts at 1: a stored 0 or 101 keeps the default size.
    if (settings.Convert_Watermark_Size >= 1 && settings.Convert_Watermark_Size <= 100)
        mark.size = settings.Convert_Watermark_Size;
    // An empty font means the default one; WriteWatermark stores the default font as empty text
    // for this reason.
    if (!settings.Convert_Watermark_Font.empty())
        mark.font = settings.Convert_Watermark_Font;
    if (const auto colour = ParseColour(settings.Convert_Watermark_Color))
        mark.colour = *colour;
    return mark;
}

// A value config.dat holds that the actions cannot take leaves that action out.
ImageActions ImageActionsFrom(const Settings& settings) {
    ImageActions actions;
    // The result can be ignored: TakeCrop leaves the actions untouched when it refuses a text, and
    // here they still hold their defaults.
    TakeCrop(settings.Convert_Crop, actions);
    actions.cropFocus = settings.Convert_Crop_Focus == 1 ? CropFocus::Attention : CropFocus::Centre;
    const int rotate = settings.Convert_Rotate;
    // The setting holds degrees, not a table index. Only the three quarter turns pass; 45 or -90
    // becomes 0.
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
    // Reads options.keepMetadata, so it has to stay after the line that sets it.
    options.stripGps = options.keepMetadata && settings.Convert_Strip_GPS != 0;
    options.keepDates = settings.Convert_Keep_Dates != 0;
    // Depends on the format and the output folder set above. With OutputFormat::Same or a folder
    // given, a ticked box still results in false.
    options.replaceOriginal = settings.Convert_Replace_Original != 0 &&
                              MayRemoveOriginal(options.format, !options.outputFolder.empty());
    options.existing = ExistingFileAt(settings.Convert_Existing);
    options.actions = ImageActionsFrom(settings);
    return options;
}

ConvertNumbers ConvertNumbersFrom(const Settings& settings) {
    // With 800 stored as the width, a box at 0 gives the job's default width of 0, and a box at 1
    // gives 800. The number of a ticked box is passed on as it is stored.
    const auto number = [](int box, int value, int unticked) {
        return box != 0 ? value : unticked;
    };
    const ConvertNumbers defaults;
    ConvertNumbers numbers;
    numbers.width = number(settings.Convert_Width_x, settings.Convert_Width, defaults.width);
    numbers.height = number(settings.Convert_Height_x, settings.Convert_Height, defaults.height);
    // The stored number runs against the flag: 0 means exact, and other values mean not exact.
    // WriteConvertSettings turns it round in the same way.
    numbers.exact = settings.Convert_Dimensions == 0;
    numbers.compression =
        number(settings.Convert_Compression_x, settings.Convert_Compression, defaults.compression);
    numbers.dpi = number(settings.Convert_DPI_x, settings.Convert_DPI, defaults.dpi);
    numbers.skipIfNotSmaller = settings.Convert_SizeCheck != 0;
    return numbers;
}

namespace {

// The member pointer picks the column to compare, so one search serves tables with different row
// types. The first match wins, and a value that is in no row gives index 0, the same as a match in
// the first row.
template <typename Table, typename Value>
int IndexIn(const Table& table, Value Table::value_type::*member, Value value) {
    for (size_t index = 0; index < table.size(); ++index) {
        if (table[index].*member == value)
            return static_cast<int>(index);
    }
    return 0;
}

// A number equal to unticked is what a job gets from an unticked box, so the box and its value
// return to the settings' defaults. With an unticked dpi of 300, 300 writes those defaults, while
// 600 writes box 1 and value 600. The number reads back unchanged only while the default box is 0
// or the default value equals unticked.
void WriteBox(int& box, int& value, int number, int unticked, int defaultBox, int defaultValue) {
    box = number == unticked ? defaultBox : 1;
    value = number == unticked ? defaultValue : number;
}

std::string ColourText(const std::array<uint8_t, 3>& colour) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text = "#";
    for (const uint8_t part : colour) {
        // The high four bits come first: 128 is 8 and 0, written "80". Small parts keep their
        // leading zero, as ParseColour needs exactly six digits.
        text += kDigits[part >> 4];
        text += kDigits[part & 15];
    }
    return text;
}

// The crop as config.dat and the batch front end write it: "3:2", "200x100+10+20" or empty.
std::string CropText(const ImageActions& actions) {
    // TakeCrop sets either the box or the ratio and clears the other. If a caller fills both, the
    // box wins here and the ratio is not written.
    const CropBox& box = actions.cropBox;
    if (box.width > 0 && box.height > 0)
        return std::to_string(box.width) + "x" + std::to_string(box.height) + "+" +
               std::to_string(box.x) + "+" + std::to_string(box.y);
    if (actions.cropWidth > 0 && actions.cropHeight > 0)
        return std::to_string(actions.cropWidth) + ":" + std::to_string(actions.cropHeight);
    return {};
}

void WriteWatermark(const Watermark& mark, Settings& settings) {
    const Watermark defaults;
    settings.Convert_Watermark_Text = mark.text;
    settings.Convert_Watermark_Image = mark.imagePath;
    // The stored number is the row in kPlaceNames, which WatermarkFrom uses as its index.
    settings.Convert_Watermark_Position = IndexIn(kPlaceNames, &PlaceName::place, mark.place);
    settings.Convert_Watermark_Opacity = mark.opacity;
    settings.Convert_Watermark_Size = mark.size;
    // Empty boxes stand for the defaults, as the window shows them.
    settings.Convert_Watermark_Font = mark.font == defaults.font ? std::string() : mark.font;
    settings.Convert_Watermark_Color =
        mark.colour == defaults.colour ? std::string() : ColourText(mark.colour);
}

void WriteImageActions(const ImageActions& actions, Settings& settings) {
    settings.Convert_Crop = CropText(actions);
    settings.Convert_Crop_Focus = actions.cropFocus == CropFocus::Attention ? 1 : 0;
    settings.Convert_Rotate = actions.rotate;
    // These numbers must match the ones ImageActionsFrom compares with; there, a number other than
    // 1 and 2 means no flip.
    settings.Convert_Flip = actions.flip == Flip::Horizontal ? 1
                            : actions.flip == Flip::Vertical ? 2
                                                             : 0;
    settings.Convert_Sharpen = actions.sharpen ? 1 : 0;
    // White is the default, which an empty box means.
    settings.Convert_Background = actions.background == ImageActions{}.background
                                      ? std::string()
                                      : ColourText(actions.background);
    WriteWatermark(actions.watermark, settings);
}

} // namespace

void WriteConvertSettings(const ConvertNumbers& numbers, const ConvertOptions& options,
                          Settings& settings) {
    // Two kinds of default meet here. unticked holds the numbers a job uses when a box is off, and
    // defaults holds what the box and its number are in fresh settings; WriteBox compares with the
    // first and writes the second.
    const Settings defaults;
    const ConvertNumbers unticked;
    WriteBox(settings.Convert_Width_x, settings.Convert_Width, numbers.width, unticked.width,
             defaults.Convert_Width_x, defaults.Convert_Width);
    WriteBox(settings.Convert_Height_x, settings.Convert_Height, numbers.height, unticked.height,
             defaults.Convert_Height_x, defaults.Convert_Height);
    WriteBox(settings.Convert_Compression_x, settings.Convert_Compression, numbers.compression,
             unticked.compression, defaults.Convert_Compression_x, defaults.Convert_Compression);
    WriteBox(settings.Convert_DPI_x, settings.Convert_DPI, numbers.dpi, unticked.dpi,
             defaults.Convert_DPI_x, defaults.Convert_DPI);
    settings.Convert_Dimensions = numbers.exact ? 0 : 1;
    settings.Convert_SizeCheck = numbers.skipIfNotSmaller ? 1 : 0;
    settings.Convert_Output = options.outputFolder;
    settings.Convert_Format = IndexIn(kOutputFormats, &OutputFormatName::format, options.format);
    settings.Convert_Keep_Metadata = options.keepMetadata ? 1 : 0;
    settings.Convert_Strip_GPS = options.stripGps ? 1 : 0;
    settings.Convert_Keep_Dates = options.keepDates ? 1 : 0;
    settings.Convert_Replace_Original = options.replaceOriginal ? 1 : 0;
    settings.Convert_Existing =
        IndexIn(kExistingFileChoices, &ExistingFileName::choice, options.existing);
    WriteImageActions(options.actions, settings);
}

} // namespace sorvane
