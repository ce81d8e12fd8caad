// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/convert_settings.h"

#include <gtest/gtest.h>

namespace sorvane {
namespace {

// What the batch front end saves as a preset must come back as the same job, and a job at the
// defaults must leave the settings at theirs (a preset then lists nothing it does not change).
TEST(ConvertSettings, NumbersAndOptionsComeBackFromTheSettingsTheyWrite) {
    ConvertOptions full;
    full.format = OutputFormat::Webp;
    full.keepMetadata = full.stripGps = full.keepDates = full.replaceOriginal = true;
    full.existing = ExistingFile::Rename;
    full.actions = {.cropWidth = 16,
                    .cropHeight = 9,
                    .cropFocus = CropFocus::Attention,
                    .rotate = 180,
                    .flip = Flip::Vertical,
                    .sharpen = true,
                    .background = {0x12, 0xab, 0xff}};
    const struct {
        ConvertNumbers numbers;
        ConvertOptions options;
    } cases[] = {
        {{}, {}},
        {{.width = 1600,
          .height = 900,
          .exact = true,
          .compression = 40,
          .dpi = 72,
          .skipIfNotSmaller = true},
         full},
        {{.height = 50, .compression = 0, .dpi = 0}, {.format = OutputFormat::Jpeg}},
    };
    for (const auto& entry : cases) {
        Settings settings;
        WriteConvertSettings(entry.numbers, entry.options, settings);
        EXPECT_EQ(ConvertNumbersFrom(settings), entry.numbers);
        EXPECT_EQ(ConvertOptionsFrom(settings), entry.options);
    }
    Settings atDefaults;
    WriteConvertSettings({}, {}, atDefaults);
    EXPECT_EQ(atDefaults, Settings{});
}

} // namespace
} // namespace sorvane
