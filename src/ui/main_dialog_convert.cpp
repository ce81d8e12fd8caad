// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_codec.h"
#include "ui/controls.h"
#include "ui/convert_options_dialog.h"
#include "ui/convert_settings.h"
#include "ui/main_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace sorvane::ui {

void MainDialog::PostConvert(const std::string& folder, const std::string& filter) {
    const auto checked = [this](int id) {
        return static_cast<QCheckBox*>(Control(id))->isChecked();
    };
    // A ticked box gives its number (empty or not a number: 0), an unticked one the default.
    const auto number = [&](int box, int edit, int unticked) {
        return checked(box)
                   ? LeadingInteger(static_cast<QLineEdit*>(Control(edit))->text().toStdString())
                   : unticked;
    };
    const bool exact = static_cast<QComboBox*>(Control(kDimensionList))->currentIndex() == 0;
    worker_.StartConvert(folder, filter, number(kHeightBox, kHeight, 0),
                         number(kWidthBox, kWidth, 0), exact,
                         number(kCompressionBox, kCompression, 15), number(kDpiBox, kDpi, 300),
                         checked(kSizeCheck) ? 1 : 0, ConvertOptionsFrom(app_.settings));
}

void MainDialog::OnConvertOptions() {
    ConvertOptionsDialog options(this);
    options.Fill(app_.settings);
    const bool accepted =
        runConvertOptions ? runConvertOptions(options) : options.exec() == QDialog::Accepted;
    if (!accepted)
        return;
    options.WriteTo(app_.settings);
    OnOptionsChanged();
}

} // namespace sorvane::ui
