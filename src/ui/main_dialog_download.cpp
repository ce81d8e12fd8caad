// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/job_address.h"
#include "settings/download_settings.h"
#include "ui/controls.h"
#include "ui/download_options_dialog.h"
#include "ui/main_dialog.h"

#include <QLineEdit>

namespace sorvane::ui {

// The job gets the address as typed, a password in it too; config.dat keeps it without one.
void MainDialog::PostDownload(const std::string& folder, const std::string& filter) {
    auto* addressBox = static_cast<QLineEdit*>(Control(kAddress));
    const JobAddress address = NormaliseAddress(addressBox->text().toStdString());
    // When the flag is set, the box takes over the address pattern that the job is given, so the
    // two agree.
    if (address.schemeAdded)
        addressBox->setText(QString::fromStdString(address.addressPattern));
    worker_.StartDownload(folder, address.fileNamePattern, filter, address.addressPattern,
                          address.range.rangeText, address.range.rangeBegin, address.range.rangeEnd,
                          address.range.padWidth, DownloadChoicesFrom(app_.settings));
}

// StartJob asks this before MayStart and ClearForJob, so a refused address brings up no question
// and leaves the listed rows alone. It normalises the text the same way as PostDownload.
bool MainDialog::DownloadAddressIsValid() {
    const auto* addressBox = static_cast<QLineEdit*>(Control(kAddress));
    std::string problem = NormaliseAddress(addressBox->text().toStdString()).problem;
    if (problem.empty())
        return true;
    // The reason is kept in refusal_, so IdleRefresh goes on showing it until the next StartJob
    // clears it.
    Refuse(std::move(problem));
    return false;
}

void MainDialog::OnDownloadOptions() {
    DownloadOptionsDialog options(this);
    options.Fill(app_.settings);
    // A runDownloadOptions callback, when set, takes the place of the modal exec and its result
    // counts as the answer.
    const bool accepted =
        runDownloadOptions ? runDownloadOptions(options) : options.exec() == QDialog::Accepted;
    if (accepted)
        options.WriteTo(app_.settings);
}

} // namespace sorvane::ui
