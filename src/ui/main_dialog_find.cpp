// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/find_options_dialog.h"
#include "ui/main_dialog.h"

namespace sorvane::ui {

// Lets the user edit the find settings in a modal dialog, or through runFindOptions when set; only
// an accepted dialog writes them back and reports changed options.
void MainDialog::OnFindOptions() {
    FindOptionsDialog options(this);
    options.Fill(app_.settings);
    const bool accepted =
        runFindOptions ? runFindOptions(options) : options.exec() == QDialog::Accepted;
    if (!accepted)
        return;
    options.WriteTo(app_.settings);
    OnOptionsChanged();
}

} // namespace sorvane::ui
