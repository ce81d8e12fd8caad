// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/convert_settings.h"
#include "ui/compare_pane.h"
#include "ui/controls.h"
#include "ui/main_dialog.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLayout>
#include <QTreeView>

namespace sorvane::ui {
namespace {

// One side of a Convert row's cell: "245.3 -> 48.1" holds before and after; a cell without
// an arrow tells only of the file as it is.
QString SideOf(const std::string& cell, bool after) {
    const size_t arrow = cell.find(" -> ");
    if (arrow == std::string::npos)
        return after ? QString() : QString::fromStdString(cell);
    // For "245.3 -> 48.1" the arrow is found at 5: before is the first 5 characters, after starts
    // at 9, past the arrow's four.
    return QString::fromStdString(after ? cell.substr(arrow + 4) : cell.substr(0, arrow));
}

// The two parts are joined only when both have text for the asked side. Cells without an arrow
// therefore give an empty caption for after, and one known part stands alone without a comma.
QString SizeCaption(const std::string& dimensions, const std::string& kilobytes, bool after) {
    const QString pixels = SideOf(dimensions, after);
    const QString size = SideOf(kilobytes, after);
    if (pixels.isEmpty() || size.isEmpty())
        return pixels.isEmpty() ? size : pixels;
    return pixels + ", " + size + " KB";
}

} // namespace

void MainDialog::SetUpComparePane() {
    // The worker's callback only queues a call that carries its own copy of the images, so
    // OnPreviewDrawn runs from the dialog's event loop and not inside the callback.
    previewWorker_ = std::make_unique<PreviewWorker>([this](uint64_t ticket,
                                                            const PreviewImages& images) {
        QMetaObject::invokeMethod(
            this, [this, ticket, images] { OnPreviewDrawn(ticket, images); }, Qt::QueuedConnection);
    });
    // The pane needs a current row that is also selected. Either can change without the other, so
    // both signals lead to the same refresh.
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MainDialog::RefreshComparePane);
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &MainDialog::RefreshComparePane);
    connect(static_cast<QCheckBox*>(Control(kCompareBox)), &QCheckBox::toggled, this, [this] {
        app_.settings.Window_Before_After =
            static_cast<QCheckBox*>(Control(kCompareBox))->isChecked();
        ShowComparePane();
    });
    ShowComparePane();
}

void MainDialog::ShowComparePane() {
    const bool shown = SelectedMode() == JobMode::Convert &&
                       static_cast<QCheckBox*>(Control(kCompareBox))->isChecked();
    Control(kComparePane)->setVisible(shown);
    // The list's columns share the room the pane leaves, at once rather than at the next
    // resize.
    layout()->activate();
    ApplyColumns();
    // This comes after setVisible because the refresh tests the pane's visibility to decide
    // between drawing and clearing.
    RefreshComparePane();
}

// StatusTick calls this on every beat besides the selection signals, so changed cells and settings
// reach the pane without a signal of their own. An unchanged request ends early, which keeps the
// repeated calls from drawing again.
void MainDialog::RefreshComparePane() {
    auto* pane = static_cast<ComparePane*>(Control(kComparePane));
    const QModelIndex current = view_->currentIndex();
    const bool selected =
        current.isValid() && view_->selectionModel()->isRowSelected(current.row(), {});
    if (!pane->isVisibleTo(this) || !selected) {
        // previewAsked_ is set only after a request, so repeated refreshes without a usable row
        // clear the pane once.
        if (previewAsked_)
            pane->Clear();
        previewAsked_.reset();
        // Images still under way for the earlier row no longer match in OnPreviewDrawn, as long as
        // no request is given ticket 0.
        previewTicket_ = 0;
        return;
    }
    const int row = current.row();
    const std::string kilobytes = list_.Cell(row, 1);
    const std::string dimensions = list_.Cell(row, 2);
    pane->ShowSizes(SizeCaption(dimensions, kilobytes, false),
                    SizeCaption(dimensions, kilobytes, true));
    const ConvertNumbers numbers = ConvertNumbersFrom(app_.settings);
    const PreviewRequest request{list_.Cell(row, 5),
                                 ComparePane::kSide,
                                 numbers.width,
                                 numbers.height,
                                 numbers.exact,
                                 numbers.compression,
                                 ConvertOptionsFrom(app_.settings)};
    // The captions above are already up to date here, so a row whose sizes changed shows them even
    // when the drawing is not asked for again.
    if (previewAsked_ == request || request.path.empty())
        return;
    previewAsked_ = request;
    pane->ShowDrawing();
    // The answer arrives through the event loop, so the ticket is stored before OnPreviewDrawn can
    // compare it, even if the drawing is finished at once.
    previewTicket_ = previewWorker_->Request(request);
}

// Images drawn for a row that is no longer the selected one, or with other options, are
// dropped: a newer request is under way.
void MainDialog::OnPreviewDrawn(uint64_t ticket, const PreviewImages& images) {
    if (ticket != previewTicket_)
        return;
    static_cast<ComparePane*>(Control(kComparePane))
        ->ShowImages(images.before, images.after, images.problem);
}

} // namespace sorvane::ui
