// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/convert_settings.h"
#include "ui/convert_options_dialog.h"
#include "ui/main_dialog.h"

namespace sorvane::ui {

void MainDialog::PostConvert(const std::string& folder, const std::string& filter) {
    CopyControlsToSettings();
    const ConvertNumbers numbers = ConvertNumbersFrom(app_.settings);
    worker_.StartConvert(folder, filter, numbers.height, numbers.width, numbers.exact,
                         numbers.compression, numbers.dpi, numbers.skipIfNotSmaller ? 1 : 0,
                         ConvertOptionsFrom(app_.settings));
}

void MainDialog::OnConvertOptions() {
    // A preset saved in the dialog holds the window's boxes as they stand, and one chosen
    // there sets them.
    const Settings kept = app_.settings;
    CopyControlsToSettings();
    const Settings current = app_.settings;
    app_.settings = kept; // what the dialog does not change stays as it was
    ConvertOptionsDialog options(this);
    options.Fill(current);
    const bool accepted =
        runConvertOptions ? runConvertOptions(options) : options.exec() == QDialog::Accepted;
    if (!accepted)
        return;
    options.WriteTo(app_.settings);
    if (options.PresetChosen())
        FillFromSettings();
    OnOptionsChanged();
}

} // namespace sorvane::ui
