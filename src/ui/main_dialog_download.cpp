// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/job_address.h"
#include "ui/controls.h"
#include "ui/main_dialog.h"

#include <QLineEdit>

namespace sorvane::ui {

void MainDialog::PostDownload(const std::string& folder, const std::string& filter) {
    auto* addressBox = static_cast<QLineEdit*>(Control(kAddress));
    const JobAddress address = NormaliseAddress(addressBox->text().toStdString());
    if (address.schemeAdded)
        addressBox->setText(QString::fromStdString(address.addressPattern));
    worker_.StartDownload(folder, address.fileNamePattern, filter, address.addressPattern,
                          address.range.rangeText, address.range.rangeBegin, address.range.rangeEnd,
                          address.range.padWidth);
}

} // namespace sorvane::ui
